// The board's side of the nine languages: its forms' texts (board/strings), and the glyphs that the text
// console needs to show them and setup's own.
#pragma once

#include <string>

namespace board {

class IfrBuilder;

// A text without a translation, such as a number or a port's name, stays as it is.
void AddTranslations(IfrBuilder& forms);
bool HasTranslations(const std::u16string& english);

void InstallConsoleGlyphs();

}  // namespace board
