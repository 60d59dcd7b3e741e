// Forms that a driver shows with SendForm from one of its callbacks, as a file explorer does: they open as
// pages of the visit, and the call returns when the user has left them.
#include <algorithm>

#include "base/scoped_value.h"
#include "engine/config_routing.h"
#include "engine/form_browser.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/setup_tables.h"
#include "gui/application.h"
#include "include/form_page_view.h"
#include "include/frontend_services.h"

namespace zentor {
namespace {

// The page that the call opens with: that form, else the first form of the first form set that has one.
// A form set that was not parsed for the call, its caller's own, opens where its pages begin.
const PageRecord* FindEntryPage(const BrowsedForms& forms) {
  const uint16_t formId = forms.formId;
  for (const efi::HiiHandle handle : forms.handles) {
    const PageRecord* first = nullptr;
    for (const auto& page : gPageList) {
      if (page->formSet != handle || !page->IsPresent()) continue;
      if (formId ? page->formId == formId : page->parent == forms.returnPage) return page.get();
      if (!first && !formId) first = page.get();
    }
    if (first) return first;
  }
  return nullptr;
}

bool ShowsBrowsedForms() {
  const PageRecord* page = GetPageRecord(ShownFormPageNumber().value_or(kNoPage));
  return page && page->IsPresent() && gBrowsedForms->Holds(page->formSet);
}

}  // namespace

efi::Status ShowFormsInVisit(std::span<const efi::HiiHandle> handles, uint16_t formId) {
  const std::optional<PageNumber> shown = ShownFormPageNumber();
  if (!shown || gBrowsedForms) return EFI_UNSUPPORTED;
  const ScopedValue browsing(gBrowsedForms, BrowsedForms{{handles.begin(), handles.end()}, *shown, formId});
  OpenFormSetsForBrowsing(handles);
  const PageRecord* entry = FindEntryPage(*gBrowsedForms);
  if (!entry) return EFI_NOT_FOUND;
  ShowFormPage(entry->number);
  const SendFormWait waiting;
  CGuiApplication::GetInstance().RunUntil([] { return !ShowsBrowsedForms(); });
  return EFI_SUCCESS;
}

}  // namespace zentor
