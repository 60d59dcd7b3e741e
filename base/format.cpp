#include "base/format.h"

#include <algorithm>

#include "base/text.h"

namespace zentor {
namespace {

constexpr size_t kMaxFieldWidth = 256;

struct Conversion {
  bool leftAligned = false;
  bool zeroPadded = false;
  size_t width = 0;
  std::optional<size_t> precision;
  char16_t letter = 0;
};

std::u16string Digits(uint64_t value, unsigned radix, char16_t firstLetter) {
  std::u16string text;
  do {
    const unsigned digit = value % radix;
    text.insert(text.begin(), static_cast<char16_t>(digit < 10 ? u'0' + digit : firstLetter + digit - 10));
    value /= radix;
  } while (value != 0);
  return text;
}

bool Take(std::u16string_view& format, char16_t c) {
  const bool found = format.starts_with(c);
  if (found) format.remove_prefix(1);
  return found;
}

size_t TakeCount(std::u16string_view& format) {
  size_t count = 0;
  for (; !format.empty() && IsDigit(format[0]); format.remove_prefix(1)) {
    count = std::min<size_t>(count * 10 + (format[0] - u'0'), kMaxFieldWidth);
  }
  return count;
}

// `format` starts behind the percent sign.
Conversion TakeConversion(std::u16string_view& format) {
  Conversion conversion;
  conversion.leftAligned = Take(format, u'-');
  conversion.zeroPadded = Take(format, u'0');
  conversion.width = TakeCount(format);
  if (Take(format, u'.')) conversion.precision = TakeCount(format);
  while (Take(format, u'l') || Take(format, u'L')) continue;
  if (!format.empty()) conversion.letter = format[0];
  Take(format, conversion.letter);
  return conversion;
}

std::u16string RenderField(const FormatArgument& argument, const Conversion& conversion) {
  std::u16string text = argument.Render(conversion.letter);
  if (argument.IsNumber()) {
    const size_t sign = text.starts_with(u'-') ? 1 : 0;
    const bool fillsWidth = conversion.zeroPadded && !conversion.leftAligned;
    const size_t least = fillsWidth ? conversion.width : conversion.precision.value_or(0) + sign;
    if (text.size() < least) text.insert(sign, least - text.size(), u'0');
  } else if (conversion.precision && text.size() > *conversion.precision) {
    text.resize(*conversion.precision);
  }
  if (text.size() < conversion.width) {
    text.insert(conversion.leftAligned ? text.size() : 0, conversion.width - text.size(), u' ');
  }
  return text;
}

}  // namespace

FormatArgument::FormatArgument(const char16_t* text) : text_(TextOrEmpty(text)) {}

FormatArgument::FormatArgument(std::string_view text) : text_(Widen(text)) {}

FormatArgument::FormatArgument(const Guid& guid)
    : text_(Format(u"%08X-%04X-%04X-", guid.data1, guid.data2, guid.data3)) {
  for (size_t i = 0; i < sizeof guid.data4; ++i) text_ += Format(i == 1 ? u"%02X-" : u"%02X", guid.data4[i]);
}

std::u16string FormatArgument::Render(char16_t conversion) const {
  if (!IsNumber()) return text_;
  const uint64_t bits = number_ & (UINT64_MAX >> (64 - 8 * width_));
  switch (conversion) {
    case u'c': return {static_cast<char16_t>(bits)};
    case u'x': return Digits(bits, 16, u'a');
    case u'X': return Digits(bits, 16, u'A');
    case u'u': return Digits(bits, 10, 0);
    default: return negative_ ? u'-' + Digits(0 - number_, 10, 0) : Digits(bits, 10, 0);
  }
}

std::u16string FormatList(std::u16string_view format, std::span<const FormatArgument> arguments) {
  std::u16string text;
  for (size_t percent; (percent = format.find(u'%')) != format.npos;) {
    text += format.substr(0, percent);
    format.remove_prefix(percent + 1);
    const Conversion conversion = TakeConversion(format);
    if (conversion.letter == u'%' || conversion.letter == 0) {
      text += u'%';
    } else if (!arguments.empty()) {
      text += RenderField(arguments.front(), conversion);
      arguments = arguments.subspan(1);
    }
  }
  return text += format;
}

std::string FormatAsciiList(std::string_view format, std::span<const FormatArgument> arguments) {
  return Narrow(FormatList(Widen(format), arguments));
}

}  // namespace zentor
