#include "engine/ifr/compiled_pages.h"

#include <algorithm>
#include <utility>

#include "engine/ifr/form_page_map.h"
#include "engine/ifr/form_set_parser.h"
#include "engine/ifr/forms_package.h"
#include "engine/ifr/question_scope.h"
#include "engine/ifr/refresh_events.h"
#include "engine/ifr/root_page.h"
#include "engine/ifr/var_stores.h"

namespace zentor {
namespace {

using efi::IfrOp;

bool HasForm(const FormSetRecord& formSet, uint16_t formId) {
  for (const Opcode& op : FormSetOpcode(formSet.package).descendants()) {
    if (IsForm(op) && op.as<efi::IfrForm>().formId == formId) return true;
  }
  return false;
}

bool IsStale(const FormSetRecord& formSet) {
  const auto groups = std::span(gSetupDataBlob.pageGroups).subspan(1);
  return std::any_of(groups.begin(), groups.end(), [&](const CompiledPageGroup& group) {
    return group.entry == IdentityOf(formSet) && group.packageLength != formSet.package->size();
  });
}

std::shared_ptr<ControlRecord> BindControl(const CompiledControl& compiled, const FormSetRecord& formSet,
                                           VarStoreBinder& varStores) {
  auto control = std::make_shared<ControlRecord>(compiled.record);
  control->formSet = formSet.handle;
  if (compiled.questionOffset != 0) control->question = Opcode(formSet.package, compiled.questionOffset);
  if (compiled.conditionOffset != 0) control->condition = Opcode(formSet.package, compiled.conditionOffset);
  if (control->question.is(IfrOp::kCheckBox)) control->type = GetCheckboxControlType(control->question);
  if (control->question.as<efi::IfrQuestion>().varStoreId == 0) varStores.BindUnstoredQuestion(*control);
  if (control->variable < gVariableList.size() && !gVariableList[control->variable].formSet) {
    gVariableList[control->variable].formSet = formSet.handle;
  }
  if (control->hasRefreshId) IgnoreError(RegisterRefreshIdEvent(control));
  return control;
}

// `numbers` gives the page number of each compiled page; kNoPage for one that was dropped.
void FollowMovedPages(const std::vector<PageNumber>& numbers) {
  const auto moved = [&](PageNumber compiled) {
    return compiled < numbers.size() ? numbers[compiled] : kNoPage;
  };
  for (const PageNumber number : std::span(numbers).subspan(1)) {
    PageRecord* page = GetPageRecord(number);
    if (!page) continue;
    page->parent = moved(page->parent) == kNoPage ? kRootPage : moved(page->parent);
    for (const auto& control : page->controls) {
      control->page = number;
      control->targetPage = moved(control->targetPage);
    }
  }
}

}  // namespace

FormSetRecord* FindFormSetOf(const CompiledPage& page) {
  for (FormSetRecord& formSet : gFormSetList) {
    const bool sameIdentity = IdentityOf(formSet) == gSetupDataBlob.pageGroups[page.header.pageGroup].entry;
    if (sameIdentity && HasForm(formSet, page.header.formId)) return &formSet;
  }
  return nullptr;
}

void AppendCompiledPages() {
  std::vector<PageNumber> numbers = {kRootPage};
  std::map<efi::HiiHandle, VarStoreBinder> varStores;
  for (size_t i = 1; i < gSetupDataBlob.pages.size(); ++i) {
    const CompiledPage& compiled = gSetupDataBlob.pages[i];
    FormSetRecord* formSet = FindFormSetOf(compiled);
    if (formSet && IsStale(*formSet)) {
      if (!formSet->parsed) IgnoreError(ParseFormSet(*formSet));
      numbers.push_back(kNoPage);
      continue;
    }
    PageRecord& page = *gPageList.emplace_back(std::make_shared<PageRecord>(PageRecord{compiled.header, {}}));
    page.number = numbers.emplace_back(static_cast<PageNumber>(gPageList.size() - 1));
    if (formSet) {
      page.formSet = formSet->handle;
      auto& binder =
          varStores.try_emplace(page.formSet, page.formSet, IdentityOf(*formSet).guid).first->second;
      if (!std::exchange(formSet->parsed, true))
        binder.ClaimCompiledVariables(FormSetOpcode(formSet->package));
      for (const CompiledControl& control : compiled.controls)
        page.controls.push_back(BindControl(control, *formSet, binder));
    }
    AddTabEntry(page);
  }
  FollowMovedPages(numbers);
}

}  // namespace zentor
