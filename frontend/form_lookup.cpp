#include "frontend/form_lookup.h"

#include "include/string_lookup.h"

namespace zentor {

bool IsInFormSet(const PageRecord& page, const efi::Guid& formSet) {
  return page.pageGroup < gPageGroupList.size() && gPageGroupList[page.pageGroup].guid == formSet;
}

bool IsFavoritesPage(const PageRecord& page) {
  return page.formId == kFavoritesFormId && IsInFormSet(page, kMainFormSetGuid);
}

PageRecord* FindFormPage(uint16_t formId, const efi::Guid& formSet) {
  for (const auto& page : gPageList) {
    if (page->IsPresent() && page->formId == formId && IsInFormSet(*page, formSet)) return page.get();
  }
  return nullptr;
}

PageRecord* FindMainFormPage(uint16_t formId) { return FindFormPage(formId, kMainFormSetGuid); }

std::u16string GetPageTitle(const PageRecord& page) { return GetHiiString(page.formSet, page.titleId); }

}  // namespace zentor
