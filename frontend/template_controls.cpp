#include "frontend/template_controls.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/scoped_value.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "engine/config_callbacks.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "engine/value_cache.h"
#include "frontend/form_lookup.h"
#include "frontend/item_values.h"
#include "include/boot_options.h"
#include "include/driver_health.h"
#include "include/form_page_view.h"
#include "include/hdd_security.h"
#include "include/languages.h"
#include "include/string_lookup.h"
#include "platform/boot/order_questions.h"

namespace zentor {
namespace {

// What a form set that asked for it is told before its template is expanded.
constexpr uint64_t kAboutToExpand = static_cast<uint64_t>(-2);

// A count comes from a variable, and a page with many thousands of rows would take hours to build.
constexpr size_t kMostInstances = 128;

using Prompt = std::optional<std::u16string>;

uint16_t CountInstances(VariableIndex counter) {
  if (counter == kLanguageListVariable) return 1;
  if (counter == kSpecialControlTextsVariable) ReloadCachedVariable(counter);
  const uint64_t count = GetQuestionNumber(counter, 0, sizeof(uint16_t)).value_or(0);
  const uint64_t limit = std::max({kMostInstances, gBootOptionList.size(), gDriverOptionList.size()});
  return static_cast<uint16_t>(std::min(count, limit));
}

bool AddsOrDeletesOptions(const ControlRecord& control) {
  return control.variable == kAddBootOptionVariable || control.variable == kDeleteBootOptionVariable ||
         control.variable == kAddDriverOptionVariable || control.variable == kDeleteDriverOptionVariable;
}

bool IsLeftOut(const ControlRecord& pattern, VariableIndex counter, uint16_t index) {
  const bool listsBootOptions = counter == kBootOptionCountVariable || counter == kBootDeviceCountVariable;
  if (!listsBootOptions && counter != kDriverOptionCountVariable) return false;
  if (listsBootOptions && pattern.type != ControlType::kOneOf) {
    // A boot-now item: its index is a place among the devices, where a hidden one has no name.
    return IsBootDeviceDisabled(index, true) || !GetBootDeviceName(index);
  }
  const auto& options = listsBootOptions ? gBootOptionList : gDriverOptionList;
  return gHideHiddenOptions && !AddsOrDeletesOptions(pattern) && index < options.size() &&
         options[index].hidden();
}

void BuildOptions(ControlRecord& oneOf, SpecialKind kind, uint16_t position) {
  SetQuestionVarOffset(oneOf, position * sizeof(uint16_t));
  if (kind == SpecialKind::kBootOption && oneOf.variable == kBootOrderVariable) {
    BuildBootOrderOptions(oneOf, position);
  } else if (kind == SpecialKind::kDriverOption && oneOf.variable == kDriverOrderVariable) {
    BuildDriverOrderOptions(oneOf, position);
  } else if (kind == SpecialKind::kLegacyGroup) {
    BuildLegacyOrderOptions(oneOf, position);
  } else if (kind == SpecialKind::kLanguage && !gLanguageList.empty()) {
    BuildLanguageOptions(oneOf);
  }
}

StringId LegacyGroupTitle(const BootOptionRecord& group) {
  switch (group.LegacyType()) {
    case BbsDeviceType::kFloppy: return StringId::kFloppyPriorities;
    case BbsDeviceType::kHardDisk:
      return group.description == u"USB" ? StringId::kUsbPriorities : StringId::kHardDrivePriorities;
    case BbsDeviceType::kCdRom: return StringId::kCdRomPriorities;
    case BbsDeviceType::kPcmcia: return StringId::kPcmciaPriorities;
    case BbsDeviceType::kUsb: return StringId::kUsbPriorities;
    case BbsDeviceType::kNetwork: return StringId::kNetworkPriorities;
    case BbsDeviceType::kBev: return StringId::kBevPriorities;
  }
  return StringId::kUnknownDevicePriorities;
}

// The n-th entry of a driver's table: {prompt id, help id, HII handle}, after the count.
void TakeDriverTexts(ControlRecord& control, uint16_t n) {
  constexpr size_t kEntrySize = 2 * sizeof(uint16_t) + sizeof(uint64_t);
  const Bytes table = GetCachedVariableCopy(kSpecialControlTextsVariable);
  ByteReader in(table);
  in.Skip(sizeof(uint16_t) + n * kEntrySize);
  const uint16_t promptId = in.U16();
  const uint16_t helpId = in.U16();
  const uint64_t handle = in.U64();
  if (!in.ok()) return;
  SetQuestionPromptId(control, promptId);
  SetQuestionHelpId(control, helpId);
  control.formSet = reinterpret_cast<efi::HiiHandle>(handle);
}

// In the order of the form sets, which a form set that is parsed again keeps; its pages may be renumbered.
std::vector<PageRecord*> ListOtherDriversPages() {
  std::vector<PageRecord*> pages;
  for (const FormSetRecord& formSet : gFormSetList) {
    for (const auto& page : gPageList) {
      if (page->formSet == formSet.handle && page->IsPresent() && page->dynamic) pages.push_back(page.get());
    }
  }
  return pages;
}

// A goto for each form set that the compiled data does not know; the listing page becomes its parent.
std::vector<ControlInstance> ListFormSetEntries(const ControlRecord& pattern) {
  gDynamicParentPage = pattern.page;
  std::vector<ControlInstance> entries;
  for (PageRecord* page : ListOtherDriversPages()) {
    page->parent = pattern.page;
    auto entry = CloneControl(pattern);
    SetSpecialControlValue(*entry, static_cast<uint16_t>(entries.size()));
    entry->targetPage = page->number;
    const uint16_t helpId = GetFormSetTitleHelp(page->formSet).value_or(FormSetTitle{}).helpId;
    entries.push_back(
        {entry, GetPageTitle(*page), helpId ? FindHiiString(page->formSet, helpId) : std::nullopt});
  }
  return entries;
}

Prompt PrepareSpecialControlText(ControlRecord& control, SpecialKind kind, uint16_t n) {
  switch (kind) {
    case SpecialKind::kBootOption:
      if (const std::u16string* name = GetBootDeviceName(n)) return *name;
      return {};
    case SpecialKind::kCallback: TakeDriverTexts(control, n); return {};
    case SpecialKind::kLegacyGroup:
      if (const BootOptionRecord* group = FindLegacyBootGroup(n))
        return GetHiiString(LegacyGroupTitle(*group));
      return {};
    case SpecialKind::kHddSecurity: return FindHiiString(kOwnHiiHandle, SelectHddSecurityDevice(n));
    case SpecialKind::kDriverHealthList: return GetDriverHealthDriverName(n);
    case SpecialKind::kDriverHealthAction: return GetDriverHealthControllerName(n);
    default: return {};
  }
}

}  // namespace

bool IsTemplateControl(const ControlRecord& control) {
  return GetSpecialControlValue(control) == kTemplateControl;
}

std::u16string InsertInstanceNumber(std::u16string_view prompt, unsigned number) {
  for (size_t start = prompt.find(u'%'); start != prompt.npos; start = prompt.find(u'%', start + 1)) {
    const size_t letter = prompt.find_first_not_of(u"0123456789", start + 1);
    if (letter == prompt.npos || std::u16string_view(u"diu").find(prompt[letter]) == prompt.npos) continue;
    return Format(u"%s%d%s", prompt.substr(0, start), number, prompt.substr(letter + 1));
  }
  return std::u16string(prompt);
}

std::vector<ControlInstance> ExpandSpecialControl(const ControlRecord& pattern) {
  const std::optional<SpecialCondition> special = FindConditionSpecialRecord(pattern);
  if (!special || !pattern.question) return {};
  const SpecialKind kind = special->record->kind;
  const VariableIndex counter = special->variable;
  // Listing is no change by the user.
  const ScopedValue unchanged(gValuesChanged, gValuesChanged);
  if (special->record->notifiesFormSet) {
    efi::IgnoreError(CallbackQuestionChanged(pattern.formSet, pattern.questionId, kAboutToExpand));
  }
  if (kind == SpecialKind::kFormSetEntry) return ListFormSetEntries(pattern);

  std::vector<ControlInstance> instances;
  const uint16_t count = CountInstances(counter);
  for (uint16_t index = 0; index < count; ++index) {
    if (IsLeftOut(pattern, counter, index)) continue;
    const auto position = static_cast<uint16_t>(instances.size());
    ControlInstance& instance = instances.emplace_back(ControlInstance{CloneControl(pattern)});
    ControlRecord& control = *instance.control;
    if (pattern.type == ControlType::kOneOf) {
      // The condition hides the instance whose number is the count, and the language list has no count.
      if (counter != kLanguageListVariable) SetSpecialControlValue(control, position);
      instance.prompt = InsertInstanceNumber(GetControlPrompt(pattern), position + 1);
      BuildOptions(control, kind, position);
    } else {
      SetSpecialControlValue(control, index);
      if (pattern.type == ControlType::kGoto)
        instance.prompt = PrepareSpecialControlText(control, kind, index);
    }
  }
  return instances;
}

}  // namespace zentor
