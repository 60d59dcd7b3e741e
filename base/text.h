// UTF-16 and ASCII text: conversions between the two, case, trimming and digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentor {

// Each byte becomes the character of that value.
std::u16string Widen(std::string_view text);
// Each character keeps its low byte.
std::string Narrow(std::u16string_view text);

// For text that another driver hands over: null reads as empty.
inline std::u16string_view TextOrEmpty(const char16_t* text) { return text ? text : u""; }
// The same with the size of its buffer in bytes: nothing when the terminator is not inside it.
std::optional<std::u16string_view> TextWithin(const char16_t* text, size_t size);

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Only a to z change.
constexpr char16_t ToUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }
std::u16string ToUpper(std::u16string_view text);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

constexpr std::optional<unsigned> HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (ToUpper(c) >= u'A' && ToUpper(c) <= u'F') return ToUpper(c) - u'A' + 10;
  return std::nullopt;
}

// The whole text as a number in `radix` (up to 16); nothing when it is empty, has other characters or
// overflows.
std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned radix = 10);

// Without leading and trailing blanks.
std::u16string_view Trim(std::u16string_view text);

// Empty pieces are kept; an empty text has none.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator);
std::vector<std::string_view> Split(std::string_view text, char separator);

// Zeroes a secret, including what an earlier, longer content left behind, and empties it.
void Wipe(std::u16string& text);
void Wipe(std::string& text);

}  // namespace zentor
