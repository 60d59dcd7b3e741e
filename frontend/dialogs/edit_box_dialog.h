// The modal dialog that asks for one line of text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentor {

// The entered text, of at most `maxLength` characters; nothing after Cancel or Esc.
std::optional<std::u16string> ShowEditBoxDialog(std::u16string_view title, std::u16string_view prompt,
                                                std::u16string_view initialText, size_t maxLength);

}  // namespace zentor
