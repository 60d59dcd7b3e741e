#include "gui/value_text.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"

namespace zentor {
namespace {

constexpr unsigned kHexRadix = 16;

// Like strtoll, except that a number that does not fit is refused.
std::optional<uint64_t> LeadingDecimal(std::u16string_view text, bool isSigned) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  text = text.substr(0, std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin());
  const std::optional<uint64_t> magnitude = text.empty() ? 0 : ParseUnsigned(text);
  const uint64_t largest = negative ? uint64_t{INT64_MAX} + 1 : isSigned ? INT64_MAX : UINT64_MAX;
  if (!magnitude || *magnitude > largest) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

}  // namespace

uint64_t ReadTypedInteger(uint64_t value, GuiValueType type) {
  switch (type) {
    case GUI_VALUE_U8: return static_cast<uint8_t>(value);
    case GUI_VALUE_U16: return static_cast<uint16_t>(value);
    case GUI_VALUE_U32: return static_cast<uint32_t>(value);
    case GUI_VALUE_I8: return static_cast<int8_t>(value);
    case GUI_VALUE_I16: return static_cast<int16_t>(value);
    case GUI_VALUE_I32: return static_cast<int32_t>(value);
    default: return value;
  }
}

std::u16string IntToDecimalText(int64_t value) { return Format(u"%d", value); }

std::u16string IntegerToText(uint64_t value, GuiValueType type, GuiNumberDisplay display) {
  if (!IsIntegerType(type)) return {};
  value = ReadTypedInteger(value, type);
  switch (display) {
    case GuiNumberDisplay::kSignedDecimal: return IntToDecimalText(static_cast<int64_t>(value));
    case GuiNumberDisplay::kUnsignedDecimal: return Format(u"%u", value);
    case GuiNumberDisplay::kHexadecimal: return Format(u"%X", value);
  }
  return {};
}

int IntegerDigitCount(uint64_t value, GuiNumberDisplay display, GuiValueType type) {
  return ReadTypedInteger(value, type) == 0 ? 0
                                            : static_cast<int>(IntegerToText(value, type, display).size());
}

std::u16string TimeToText(const efi::Time& time, GuiValueType type) {
  if (type == GUI_VALUE_TIME) return Format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
  return type == GUI_VALUE_TIME_HM ? Format(u"%02d:%02d", time.hour, time.minute) : u"";
}

std::u16string ValueToText(const GuiValue& value, GuiValueType type, GuiNumberDisplay display) {
  if (!value.HasValue()) return {};
  const efi::Time time = value.Time();
  switch (type) {
    case GUI_VALUE_TEXT:
    case GUI_VALUE_OPTION:
    case GUI_VALUE_PASSWORD:
    case GUI_VALUE_TEXT_ALT: return value.Text();
    case GUI_VALUE_BOOLEAN: return value.Number() ? u"1" : u"0";
    case GUI_VALUE_DATE: return Format(u"%02d/%02d/%04d", time.month, time.day, time.year);
    case GUI_VALUE_TIME:
    case GUI_VALUE_TIME_HM: return TimeToText(time, type);
    default: return IntegerToText(value.Number(), type, display);
  }
}

std::optional<uint64_t> HexTextToU64(std::u16string_view text) {
  return text.empty() ? 0 : ParseUnsigned(text, kHexRadix);
}

GuiValue TextToValue(std::u16string_view text, GuiValueType type, GuiNumberDisplay display) {
  if (type == GUI_VALUE_TEXT || type == GUI_VALUE_OPTION || type == GUI_VALUE_PASSWORD) return text;
  if (!IsIntegerType(type)) return {};
  const std::optional<uint64_t> number = display == GuiNumberDisplay::kHexadecimal
                                             ? HexTextToU64(text)
                                             : LeadingDecimal(text, IsSignedType(type));
  return number ? GuiValue(*number) : GuiValue();
}

}  // namespace zentor
