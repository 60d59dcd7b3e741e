#include "update/settings_list.h"

#include <algorithm>

#include "base/escape_sequences.h"
#include "base/format.h"
#include "frontend/change_log.h"
#include "frontend/form_lookup.h"

namespace zentor {
namespace {

// The board's forms that show information or run tools, and hold no settings worth listing.
constexpr uint16_t kSkippedForms[] = {0,
                                      kCompactTextFormId,
                                      kUnlistedFormId,
                                      0x2761,
                                      0x2736,
                                      0x2729,
                                      0x2726,
                                      0x2727,
                                      0x2728,
                                      0x2812,
                                      0x2822,
                                      0x272A,
                                      0x272B,
                                      0x28FE};

bool IsListedPage(const PageRecord& page) {
  return page.IsPresent() && !page.dynamic && IsInFormSet(page, kMainFormSetGuid) &&
         std::find(std::begin(kSkippedForms), std::end(kSkippedForms), page.formId) ==
             std::end(kSkippedForms);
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
