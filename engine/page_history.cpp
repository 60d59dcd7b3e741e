#include "engine/page_history.h"

#include <algorithm>
#include <iterator>

namespace zentor {
namespace {

// Page numbers move when form sets come and go, so the trail names forms.
struct VisitedForm {
  efi::HiiHandle formSet;
  uint16_t formId;

  bool Is(const PageRecord& page) const { return page.formSet == formSet && page.formId == formId; }
};

std::vector<VisitedForm> gPageHistory;

auto FindVisit(const PageRecord& page) {
  return std::find_if(gPageHistory.begin(), gPageHistory.end(),
                      [&](const VisitedForm& form) { return form.Is(page); });
}

}  // namespace

std::optional<PageNumber> FindPageInHistory(PageNumber number) {
  const PageRecord* page = GetPageRecord(number);
  if (!page) return std::nullopt;
  const auto visit = FindVisit(*page);
  if (visit == gPageHistory.end() || visit == gPageHistory.begin()) return std::nullopt;
  for (const auto& candidate : gPageList) {
    if (std::prev(visit)->Is(*candidate)) return candidate->number;
  }
  return std::nullopt;
}

void PushPageHistory(PageNumber from, PageNumber to) {
  const PageRecord* page = GetPageRecord(to);
  if (from == to || !page) return;
  gPageHistory.erase(FindVisit(*page), gPageHistory.end());
  gPageHistory.push_back({page->formSet, page->formId});
}

void ClearPageHistory() { gPageHistory.clear(); }

}  // namespace zentor
