#include "update/settings_list.h"

#include <algorithm>

#include "base/escape_sequences.h"
#include "base/format.h"
#include "frontend/change_log.h"
#include "frontend/form_lookup.h"

namespace zentor {
namespace {

// The change log covers these forms of the board, but the list leaves them out too.
constexpr uint16_t kFurtherSkippedForms[] = {0x272A, 0x272B, 0x28FE};

bool IsListedPage(const PageRecord& page) {
  if (!page.IsPresent() || page.formId == 0 || page.dynamic || !IsInFormSet(page, kMainFormSetGuid))
    return false;
  return !IsUnreportedForm(page.formId) &&
         std::count(std::begin(kFurtherSkippedForms), std::end(kFurtherSkippedForms), page.formId) == 0;
}

}  // namespace

std::u16string BuildSettingsListText() {
  std::u16string lines;
  for (const auto& control : ListPresentControls()) {
    const PageRecord* page = GetPageRecord(control->page);
    if (!page || !IsListedPage(*page) || !IsReportedControl(*control)) continue;
    if (const auto value = DescribeValue(*control, gValueCache)) {
      lines += Format(u"%s [%s]\r\n", DescribeQuestion(*control), StripEscapeSequences(*value));
    }
  }
  return lines.empty() ? lines : u"\uFEFF" + MakeTimeStamp() + u"\r\n" + lines;
}

}  // namespace zentor
