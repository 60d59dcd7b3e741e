// Measures, cuts and wraps texts in columns of the text screen. A wide glyph takes two columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentor {

int TextColumns(std::u16string_view text);

// The widest of the text's lines.
int WidestLineColumns(std::u16string_view text);

bool IsWideGlyph(char16_t character);
inline int CellsOfGlyph(char16_t character) { return IsWideGlyph(character) ? 2 : 1; }

// How many leading characters fit in `columns`, and those characters.
size_t GetCharsInWidth(std::u16string_view text, int columns);
std::u16string_view CutToWidth(std::u16string_view text, int columns);

// The text if it fits in `columns`; else as much of it as does with "..." behind it.
std::u16string Ellipsize(std::u16string_view text, int columns);

// Lines end at LF, CR LF or CR. A break at the very end starts no further line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// Breaks the text into lines of at most `columns`, at blanks where it can; every line holds at least one
// character of an over-long word. A colour set on one line is repeated on those that follow.
std::vector<std::u16string> WordWrapString(std::u16string_view text, int columns);

}  // namespace zentor
