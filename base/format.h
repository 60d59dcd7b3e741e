// printf-style formatting in which the arguments carry their own types, so that a translated or foreign
// format can never read a wrong or missing argument.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "base/bytes.h"

namespace zentor {

class FormatArgument {
 public:
  template <typename T>
  requires std::is_integral_v<T> FormatArgument(T value)
      : number_(static_cast<uint64_t>(value)),
        width_(sizeof(T)),
        negative_(std::is_signed_v<T> && static_cast<int64_t>(value) < 0) {}

  template <typename T>
  requires std::is_enum_v<T> FormatArgument(T value)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}

  FormatArgument(std::u16string_view text) : text_(text) {}
  FormatArgument(const std::u16string& text) : text_(text) {}
  FormatArgument(const char16_t* text);
  FormatArgument(std::string_view text);
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(const char* text) : FormatArgument(std::string_view(text ? text : "")) {}
  FormatArgument(Status status) : FormatArgument(efi::StatusName(status)) {}
  FormatArgument(const Guid& guid);

  // Text, a status and a GUID read the same under every conversion.
  std::u16string Render(char16_t conversion) const;
  bool IsNumber() const { return width_ != 0; }

 private:
  std::u16string text_;
  uint64_t number_ = 0;
  uint8_t width_ = 0;
  bool negative_ = false;
};

std::u16string FormatList(std::u16string_view format, std::span<const FormatArgument> arguments);

// Conversions are "%[-][0][width][.precision][l]" and one of: d, i, u (decimal), x, X (hexadecimal), c
// (character), s, S, a (text of either width), r (status), g (GUID). "%%" is a percent sign. One without an
// argument is dropped.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
  return FormatList(format, list);
}

std::string FormatAsciiList(std::string_view format, std::span<const FormatArgument> arguments);

template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
  return FormatAsciiList(format, list);
}

}  // namespace zentor
