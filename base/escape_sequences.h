// Texts may carry colour changes, ESC "[" ... "m". Where they are shown without colour, these are taken out.
#pragma once

#include <string>
#include <string_view>

namespace zentor {

// Of the sequence that `text` starts with, or 0. One that lacks its "m" takes the rest of the text.
size_t EscapeSequenceLength(std::u16string_view text);

// The text without its colour sequences, including those that spell the ESC out as the characters \x1b.
std::u16string StripEscapeSequences(std::u16string_view text);

}  // namespace zentor
