#include "textui/number_text.h"

#include "base/format.h"
#include "base/text.h"

namespace zentor {

uint64_t ParseNumberString(std::u16string_view text, NumberBase base) {
  if (base == NumberBase::kSignedDecimal) {
    const bool negative = text.starts_with(u'-');
    const uint64_t magnitude = ParseNumberString(text.substr(negative ? 1 : 0), NumberBase::kDecimal);
    return negative ? 0 - magnitude : magnitude;
  }
  const auto radix = static_cast<unsigned>(base);
  uint64_t value = 0;
  for (const char16_t character : text) {
    const unsigned digit = HexDigitValue(character).value_or(radix);
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

std::u16string FormatTwoDigits(unsigned value) { return Format(u"%02d", value); }

}  // namespace zentor
