// Numbers as the text-mode edit fields read and show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentor {

enum class NumberBase : uint8_t { kDecimal = 10, kHexadecimal = 16, kSignedDecimal = 32 };

// The number that the text starts with, modulo 2^64; 0 when there is none.
uint64_t ParseNumberString(std::u16string_view text, NumberBase base);

// With a leading zero below 10.
std::u16string FormatTwoDigits(unsigned value);

}  // namespace zentor
