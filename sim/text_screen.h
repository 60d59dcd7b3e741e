// The text console as a grid of cells. On the graphics screen it paints only the cells' backgrounds, which is
// enough to show what text output wipes out.
#pragma once

#include <string>
#include <vector>

#include "efi/types.h"

namespace sim {

struct TextSize {
  size_t columns;
  size_t rows;
};

struct TextCell {
  char16_t character;  // 0 in the second half of a wide character
  uint8_t attribute;
};

// Replaces the modes and switches to `current`; a size of 0 is a mode that is not supported.
// At power-on they are 80x25, none and 100x31, which is the current one.
void SetTextModes(std::vector<TextSize> modes, size_t current);

TextSize GetTextSize();
TextCell TextCellAt(size_t column, size_t row);
// Without trailing blanks.
std::u16string TextRow(size_t row);
// All rows in UTF-8, each ending in '\n'.
std::string ScreenText();

}  // namespace sim
