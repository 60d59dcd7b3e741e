// Forms that a driver shows with SendForm from one of its callbacks, as a file explorer does: they open as
// pages of the visit, and the call returns when the user has left them.
#include "frontend/browsed_forms.h"

#include <algorithm>

#include "base/scoped_value.h"
#include "engine/config_routing.h"
#include "engine/form_browser.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/ifr/forms_package.h"
#include "engine/question_values.h"
#include "engine/setup_tables.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/form_pages.h"
#include "gui/application.h"
#include "include/form_page_view.h"
#include "include/frontend_services.h"

namespace zentor {
namespace {

// The form asked for, or for 0 the form set's first form, in the first form set that has it. The caller's
// own form set, which keeps its pages, opens there too.
const PageRecord* FindEntryPage(const BrowsedForms& forms) {
  for (const efi::HiiHandle handle : forms.handles) {
    const std::optional<uint16_t> formId = forms.formId ? forms.formId : FirstFormId(handle);
    const auto page = std::find_if(gPageList.begin(), gPageList.end(), [&](const auto& candidate) {
      return candidate->formSet == handle && candidate->IsPresent() && candidate->formId == formId;
    });
    if (page != gPageList.end()) return page->get();
  }
  return nullptr;
}

bool ShowsBrowsedForms() {
  const PageRecord* page = GetPageRecord(ShownFormPageNumber().value_or(kNoPage));
  return page && page->IsPresent() && gBrowsedForms->Holds(page->formSet);
}

bool BrowsingShown() { return gBrowsedForms && !gBrowsedForms->left && ShowsBrowsedForms(); }

// Shows the forms until the user leaves them; true when he did so by their own ways out.
bool Browse(const PageRecord& entry) {
  gBrowsedForms->entryPage = entry.number;
  ShowFormPage(entry.number);
  const SendFormWait waiting;
  CGuiApplication::GetInstance().RunUntil([] { return gBrowsedForms->left || !ShowsBrowsedForms(); });
  return gBrowsedForms->left;
}

}  // namespace

bool LeaveBrowsedFormsAtEntry() {
  if (!BrowsingShown() || ShownFormPageNumber() != gBrowsedForms->entryPage) return false;
  gBrowsedForms->left = true;
  return true;
}

std::optional<efi::Status> LeaveBrowsedForms(efi::BrowserActionRequest request) {
  using enum efi::BrowserActionRequest;
  if (!gBrowsedForms || !ShowsBrowsedForms() || (request != kExit && request != kSubmit)) return std::nullopt;
  if (gBrowsedForms->left) return EFI_SUCCESS;
  efi::Status status = EFI_SUCCESS;
  std::vector<VariableIndex> changed;
  for (const efi::HiiHandle handle : gBrowsedForms->handles) {
    if (request == kExit) {
      DiscardFormSetValues(handle);
      continue;
    }
    std::vector<VariableIndex> stored;
    const efi::Status submitted = SubmitFormSetValues(handle, &stored);
    if (Succeeded(status)) status = submitted;
    changed.insert(changed.end(), stored.begin(), stored.end());
  }
  if (request == kSubmit) NoteFormApplied(status, changed);
  gBrowsedForms->left = true;
  return status;
}

efi::Status ShowFormsInVisit(std::span<const efi::HiiHandle> handles, uint16_t formId) {
  const std::optional<PageNumber> shown = ShownFormPageNumber();
  if (!shown || gBrowsedForms) return EFI_UNSUPPORTED;
  const std::vector<PageNumber> tabPages = ListRememberedTabPages();
  bool found = false, left = false;
  {
    const ScopedValue browsing(gBrowsedForms, BrowsedForms{{handles.begin(), handles.end()}, *shown, formId});
    OpenFormSetsForBrowsing(handles);
    if (const PageRecord* entry = FindEntryPage(*gBrowsedForms)) {
      found = true;
      left = Browse(*entry);
    }
  }
  // Whichever way the user left, the forms and the tabs are as they were before the call.
  if (left) ShowFormPage(*shown);
  CloseFormSetsForBrowsing(handles);
  RestoreRememberedTabPages(tabPages);
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}

}  // namespace zentor
