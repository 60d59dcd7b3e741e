// The board's side of the nine languages: its forms' texts (board/strings), and the glyphs that the text
// console needs to show them and setup's own.
#pragma once

#include <string>
#include <string_view>

namespace board {

class IfrBuilder;

// A text without a translation, such as a number or a port's name, stays as it is.
std::u16string Translate(const std::u16string& english, std::string_view language);
void AddTranslations(IfrBuilder& forms);

void InstallConsoleGlyphs();

}  // namespace board
