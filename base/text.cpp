/*
 * Converts, compares, parses and splits text one character at a time, with ASCII rules and no
 * locale. Trim, TextWithin and both Split overloads return views into the text they are given, so
 * that text has to outlive the result. The overloads of Split and Wipe only choose the character
 * type, and the two templates at the top do their work.
 */
#include "base/text.h"

#include <algorithm>

#include "base/bytes.h"

namespace zentor {
namespace {

// Each round cuts at the next separator and drops it, and the rest is the last piece: "a,,b" gives
// "a", "" and "b", and "a," gives "a" and "".
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitText(std::basic_string_view<Char> text, Char separator) {
  std::vector<std::basic_string_view<Char>> pieces;
  if (text.empty()) return pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

template <typename Char>
void WipeText(std::basic_string<Char>& text) {
  // Growing to the capacity brings the bytes behind the current end within reach without a
  // reallocation, which would leave the old buffer unwiped.
  text.resize(text.capacity());
  Wipe(std::as_writable_bytes(std::span(text)));
  text.clear();
}

}  // namespace

std::u16string Widen(std::string_view text) {
  std::u16string wide(text.size(), 0);
  // By way of unsigned char, so that the byte 0xE9 becomes 0x00E9; a signed char would be extended
  // to 0xFFE9.
  std::transform(text.begin(), text.end(), wide.begin(), [](unsigned char c) { return c; });
  return wide;
}

std::string Narrow(std::u16string_view text) {
  std::string narrow(text.size(), 0);
  std::transform(text.begin(), text.end(), narrow.begin(), [](char16_t c) { return static_cast<char>(c); });
  return narrow;
}

std::u16string ToUpper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpper(c);
  return upper;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return ToUpper(x) == ToUpper(y); });
}

std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned radix) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t c : text) {
    const auto digit = HexDigitValue(c);
    // Tested before the multiplication, so that it cannot wrap: in radix 10, 1844674407370955161
    // still takes a 5 but not a 6.
    if (!digit || *digit >= radix || value > (UINT64_MAX - *digit) / radix) return std::nullopt;
    value = value * radix + *digit;
  }
  return value;
}

std::optional<std::u16string_view> TextWithin(const char16_t* text, size_t size) {
  if (!text) return std::nullopt;
  // By index: a size near the top of the address space would make an end pointer wrap around.
  for (size_t length = 0; length < size / sizeof(char16_t); ++length) {
    if (text[length] == u'\0') return std::u16string_view(text, length);
  }
  return std::nullopt;
}

std::u16string_view Trim(std::u16string_view text) {
  while (text.starts_with(u' ')) text.remove_prefix(1);
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return text;
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  return SplitText(text, separator);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  return SplitText(text, separator);
}

void Wipe(std::u16string& text) { WipeText(text); }

void Wipe(std::string& text) { WipeText(text); }

}  // namespace zentor
