#include "update/settings_list.h"

#include <algorithm>
#include <optional>

#include "base/escape_sequences.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/tables.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "engine/question_values.h"
#include "frontend/form_lookup.h"
#include "include/string_lookup.h"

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

bool IsListedControl(const ControlRecord& control) {
  const ConditionState state = GetControlConditionState(control);
  return (state == ConditionState::kNone || state == ConditionState::kGrayedOut) &&
         GetSpecialControlValue(control) == kNotSpecialControl;
}

// A value that no option has reads as the first option.
std::optional<std::u16string> OptionText(const ControlRecord& control) {
  const auto [strings, options] = GetControlOptions(control);
  if (options.empty()) return std::nullopt;
  const uint64_t value = GetControlNumber(control);
  const auto found = std::find_if(options.begin(), options.end(),
                                  [value](const auto& option) { return option.value == value; });
  return GetHiiString(strings, (found == options.end() ? options.front() : *found).textId);
}

std::optional<std::u16string> ValueText(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kOneOf:
    case ControlType::kCheckBox: return OptionText(control);
    case ControlType::kNumeric:
      return Format(GetQuestionDisplay(control.question) == efi::IfrDisplay::kHex ? u"%x" : u"%d",
                    GetControlNumber(control));
    case ControlType::kString: return GetControlText(control);
    default: return std::nullopt;
  }
}

std::u16string TimeStamp() {
  efi::Time now{};
  IgnoreError(gRT->GetTime(&now, nullptr));
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
}

}  // namespace

std::u16string BuildSettingsListText() {
  std::u16string lines;
  for (const auto& control : ListPresentControls()) {
    const PageRecord* page = GetPageRecord(control->page);
    if (!page || !IsListedPage(*page) || !IsListedControl(*control)) continue;
    const std::optional<std::u16string> value = ValueText(*control);
    if (!value) continue;
    const std::u16string prompt = GetHiiString(control->formSet, GetQuestionPromptId(control->question));
    lines += Format(u"%s [%s]\r\n", Trim(prompt), StripEscapeSequences(*value));
  }
  return lines.empty() ? lines : u"\uFEFF" + TimeStamp() + u"\r\n" + lines;
}

}  // namespace zentor
