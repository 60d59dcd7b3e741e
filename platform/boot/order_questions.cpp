#include "platform/boot/order_questions.h"

#include <map>

#include "data/string_ids.h"
#include "engine/hii_languages.h"
#include "engine/hii_strings.h"
#include "engine/ifr/question.h"
#include "engine/setup_tables.h"
#include "engine/value_cache.h"
#include "include/languages.h"
#include "platform/boot/legacy_order_format.h"
#include "platform/boot/option_family.h"

namespace zentor {
namespace {

// A string cannot be taken out of a package again, so a text is added only the first time it is needed.
uint16_t SharedStringId(efi::HiiHandle package, const std::u16string& text) {
  static std::map<std::pair<efi::HiiHandle, std::u16string>, uint16_t> ids;
  uint16_t& id = ids[{package, text}];
  if (id == 0 || GetHiiString(package, id) != text) id = AddHiiStringAllLanguages(package, text);
  return id;
}

// The strings that hold a family's option names in the package of its priority questions. They are reused
// because a package's strings can never be removed, and the questions are rebuilt often.
class OptionNameStrings {
 public:
  explicit OptionNameStrings(const OptionFamily& family) : family_(family) {}

  void UsePackage(efi::HiiHandle package) {
    if (package != package_) ids_.clear();
    package_ = package;
  }

  uint16_t IdOf(efi::HiiHandle package, size_t listIndex) {
    if (listIndex >= family_.list.size()) return kNoHiiString;
    const std::u16string name = GetBootOptionDisplayName(family_.list[listIndex]);
    if (package != package_) return SharedStringId(package, name);

    if (ids_.size() <= listIndex) ids_.resize(family_.list.size(), kNoHiiString);
    uint16_t& id = ids_[listIndex];
    if (id != kNoHiiString && GetHiiString(package, id) == name) return id;
    // While there are unsaved changes the old text must stay: the list of changes shows it.
    id = id == kNoHiiString || gValuesChanged ? AddHiiStringAllLanguages(package, name)
                                              : SetHiiStringAllLanguages(package, id, name);
    return id;
  }

  const OptionFamily& family() const { return family_; }

 private:
  const OptionFamily& family_;
  efi::HiiHandle package_ = nullptr;
  std::vector<uint16_t> ids_;
};

OptionNameStrings gBootOptionNames(gBootOptions);
OptionNameStrings gDriverOptionNames(gDriverOptions);

void SetOptionsAndDisabled(ControlRecord& control, std::vector<ControlOption> options, uint16_t marker) {
  const uint16_t disabled = SharedStringId(control.formSet, GetHiiString(StringId::kDisabled));
  options.push_back({.textId = disabled, .value = marker});
  SetControlOptions(control, options);
  control.helpId = GetQuestionHelpId(control.question);
}

void BuildOrderOptions(OptionNameStrings& names, ControlRecord& control, uint16_t position) {
  const OptionFamily& family = names.family();
  names.UsePackage(control.formSet);
  std::vector<ControlOption> options;
  for (size_t i = 0; i < family.list.size(); ++i) {
    if (gHideHiddenOptions && family.list[i].hidden()) continue;
    options.push_back({.textId = names.IdOf(control.formSet, i),
                       .value = family.list[i].number,
                       .isDefault = i == position});
  }
  SetOptionsAndDisabled(control, std::move(options), family.disabledMarker);
}

uint16_t CopyToOwnPackage(efi::HiiHandle package, uint16_t id) {
  return SharedStringId(gEngineHiiHandle, GetHiiString(package, id));
}

}  // namespace

uint16_t GetBootOptionStringId(efi::HiiHandle package, size_t listIndex) {
  return gBootOptionNames.IdOf(package, listIndex);
}

uint16_t GetDriverOptionStringId(efi::HiiHandle package, size_t listIndex) {
  return gDriverOptionNames.IdOf(package, listIndex);
}

void BuildBootOrderOptions(ControlRecord& control, uint16_t position) {
  BuildOrderOptions(gBootOptionNames, control, position);
}

void BuildDriverOrderOptions(ControlRecord& control, uint16_t position) {
  BuildOrderOptions(gDriverOptionNames, control, position);
}

void BuildLegacyOrderOptions(ControlRecord& control, uint16_t position) {
  const BootOptionRecord* group = CurrentLegacyGroup();
  if (!group) return;
  if (control.type == ControlType::kOneOf) {
    const size_t firstEntry = group->legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize;
    SetQuestionVarOffset(control, firstEntry + GetQuestionVarOffset(control));
  }
  std::vector<ControlOption> options;
  for (const LegacyDeviceEntry& device : group->legacyDevices) {
    options.push_back({.textId = SharedStringId(control.formSet, device.name),
                       .value = device.bbsIndex,
                       .isDefault = options.size() == position});
  }
  SetOptionsAndDisabled(control, std::move(options), gDisabledBootMarker);
}

void BuildLanguageOptions(ControlRecord& control) {
  std::vector<ControlOption> options;
  for (const LanguageRecord& language : gLanguageList) {
    // A name that the list found or added holds its text in every language already.
    const uint16_t textId = language.nameId != kNoHiiString
                                ? language.nameId
                                : SetHiiStringAllLanguages(gEngineHiiHandle, language.nameId, language.name);
    options.push_back({.textId = textId, .value = options.size()});
  }
  SetControlOptions(control, options);
  SetQuestionPromptId(control, CopyToOwnPackage(control.formSet, GetQuestionPromptId(control.question)));
  SetQuestionHelpId(control, CopyToOwnPackage(control.formSet, GetQuestionHelpId(control.question)));
  control.formSet = gEngineHiiHandle;
}

}  // namespace zentor
