#include "gui/controls/option_records.h"

#include "base/text.h"

namespace zentor {
namespace {

constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColorAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColorDigits = 8;
constexpr size_t kColoredTextAt = 25;
constexpr size_t kStatusTextAt = 13;
constexpr size_t kOptionsWithStatus = 3;

constexpr Argb kStatusRed = 0xFFFF0037;
constexpr Argb kStatusWhite = 0xFFFFFFFF;

// Only upper-case digits count; any other character is 0.
uint32_t ReadHex(std::u16string_view digits) {
  uint32_t value = 0;
  for (const char16_t digit : digits) {
    value = value << 4 | (digit == ToUpper(digit) ? HexDigitValue(digit).value_or(0) : 0);
  }
  return value;
}

std::optional<std::u16string_view> RecordText(std::u16string_view option, size_t textAt) {
  if (!option.starts_with(u"[:") || option.size() < textAt) return std::nullopt;
  const size_t length = ReadHex(option.substr(kLengthAt, kLengthDigits));
  if (length > option.size() - textAt) return std::nullopt;
  return option.substr(textAt, length);
}

}  // namespace

std::optional<ColoredOption> ParseColoredOption(std::u16string_view option) {
  const auto text = RecordText(option, kColoredTextAt);
  if (!text || option[kKindAt] != u'C') return std::nullopt;
  return ColoredOption{.text = *text,
                       .textColor = ReadHex(option.substr(kColorAt, kColorDigits)),
                       .background = ReadHex(option.substr(kBackgroundAt, kColorDigits))};
}

std::optional<StatusOption> FindStatusOption(const GuiOptionList& list) {
  if (list.options.size() != kOptionsWithStatus) return std::nullopt;
  const std::u16string_view option = list.options.back();
  const auto text = RecordText(option, kStatusTextAt);
  if (!text || option[kStatusTextAt - 1] != u']') return std::nullopt;
  return StatusOption{.active = option[kKindAt] != u'N',
                      .text = *text,
                      .color = option[kColorAt] == u'R' ? kStatusRed : kStatusWhite};
}

}  // namespace zentor
