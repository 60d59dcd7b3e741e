#include "frontend/change_log.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/escape_sequences.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/variables.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "frontend/favorites.h"
#include "frontend/form_lookup.h"
#include "frontend/setup_entry.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr efi::VariableName kChangeLogVariable{u"BiosEventLog", kFrontEndVariableGuid};
constexpr size_t kMaxLineLength = 99;

// Besides the main one, the one form set whose changes are listed; and the one form that is listed
// although it belongs to another driver.
constexpr efi::Guid kSecondBoardFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr uint16_t kListedDynamicFormId = 0x7000;
constexpr uint16_t kUnreportedForms[] = {
    kCompactTextFormId, kUnlistedFormId, 0x2761, 0x2736, 0x2729, 0x2726, 0x2727, 0x2728, 0x2812, 0x2822};

bool IsReported(const PageRecord& page) {
  if (!page.IsPresent() || page.formId == 0) return false;
  if (page.dynamic && page.formId != kListedDynamicFormId) return false;
  if (!IsInFormSet(page, kMainFormSetGuid) && !IsInFormSet(page, kSecondBoardFormSetGuid)) return false;
  return !IsUnreportedForm(page.formId);
}

// What a short variable lacks reads as zeros, as it does on the pages.
std::optional<Bytes> ReadField(const ControlRecord& control, const ValueCache& cache) {
  if (control.variable >= cache.size() || cache[control.variable].empty()) return std::nullopt;
  ByteReader variable(cache[control.variable]);
  Bytes field = ToBytes(variable.Seek(GetQuestionVarOffset(control)).Rest());
  field.resize(GetQuestionValueWidth(control.question));
  return field;
}

// A value that is no option reads as the first one.
std::optional<std::u16string> OptionText(const ControlRecord& control, uint64_t value) {
  const auto [strings, options] = GetControlOptions(control);
  if (options.empty()) return std::nullopt;
  return GetHiiString(strings, options[FindOptionIndex(options, value).value_or(0)].textId);
}

std::u16string NumberText(const ControlRecord& control, Bytes field) {
  const efi::IfrDisplay display = GetQuestionDisplay(control.question);
  if (display == efi::IfrDisplay::kHex) return Format(u"%x", LoadLittleEndian(field));
  if (display != efi::IfrDisplay::kSigned) return Format(u"%d", LoadLittleEndian(field));
  const bool negative = !field.empty() && static_cast<int8_t>(field.back()) < 0;
  field.resize(sizeof(int64_t), negative ? std::byte{0xFF} : std::byte{0});
  return Format(u"%d", static_cast<int64_t>(LoadLittleEndian(field)));
}

std::optional<std::u16string> DescribeChange(const ControlRecord& control) {
  const auto before = DescribeValue(control, gEntryValueCache);
  const auto now = DescribeValue(control, gValueCache);
  if (!before || !now || before == now || !IsReportedControl(control)) return std::nullopt;
  return Format(u"%s [%s]->[%s]", DescribeQuestion(control), StripEscapeSequences(*before),
                StripEscapeSequences(*now))
      .substr(0, kMaxLineLength);
}

}  // namespace

bool IsUnreportedForm(uint16_t formId) {
  return std::count(std::begin(kUnreportedForms), std::end(kUnreportedForms), formId) != 0;
}

bool IsReportedControl(const ControlRecord& control) {
  const ConditionState state = GetControlConditionState(control);
  return (state == ConditionState::kNone || state == ConditionState::kGrayedOut) &&
         GetSpecialControlValue(control) == kNotSpecialControl;
}

std::optional<std::u16string> DescribeValue(const ControlRecord& control, const ValueCache& cache) {
  const ControlType type = control.type;
  const bool hasOptions = type == ControlType::kOneOf || type == ControlType::kCheckBox;
  if (!hasOptions && type != ControlType::kNumeric && type != ControlType::kString) return std::nullopt;
  const std::optional<Bytes> field = ReadField(control, cache);
  if (!field) return std::nullopt;

  if (hasOptions) return OptionText(control, LoadLittleEndian(*field));
  if (type == ControlType::kNumeric) return NumberText(control, *field);
  return ByteReader(*field).Utf16(field->size() / sizeof(char16_t));
}

std::u16string DescribeQuestion(const ControlRecord& control) {
  return std::u16string(Trim(GetHiiString(control.formSet, GetQuestionPromptId(control.question))));
}

std::u16string MakeTimeStamp() {
  efi::Time now{};
  IgnoreError(gRT->GetTime(&now, nullptr));
  return Format(u"[%04d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
}

ChangeLines BuildPendingChanges() {
  ChangeLines lines;
  for (const auto& page : gPageList) {
    if (!IsReported(*page)) continue;
    for (const auto& control : page->controls) {
      const std::optional<std::u16string> line = DescribeChange(*control);
      // The same question may stand on several pages.
      if (line && std::find(lines.begin(), lines.end(), *line) == lines.end()) lines.push_back(*line);
    }
  }
  return lines;
}

efi::Status WriteChangeLog(const ChangeLines& changes) {
  ByteWriter log;
  log.Utf16z(MakeTimeStamp());
  for (const std::u16string& line : changes) log.Utf16z(line);
  return efi::WriteVariable(kChangeLogVariable, efi::kNvBsRt, log.bytes());
}

// The operating system can write the variable, so a last line without its terminator is dropped.
ChangeLines ReadChangeLog() {
  const Bytes log = efi::ReadVariable(kChangeLogVariable).value_or(Bytes());
  ChangeLines lines;
  for (ByteReader in(log); !in.AtEnd();) {
    const std::u16string line = in.Utf16z();
    if (in.ok()) lines.push_back(line.substr(0, kMaxLineLength));
  }
  return lines;
}

}  // namespace zentor
