// Draws strings, frames and windows into the active screen buffer. Positions are (column, row) in cells.
// Nothing here marks rows dirty or flushes: that is up to whoever draws.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/screen_buffer.h"

namespace zentor {

inline constexpr char16_t kHorizontalLine = u'─';
inline constexpr char16_t kVerticalLine = u'│';
inline constexpr char16_t kLeftJunction = u'├';
inline constexpr char16_t kRightJunction = u'┤';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';
inline constexpr char16_t kUpTriangle = u'▲';
inline constexpr char16_t kDownTriangle = u'▼';
inline constexpr char16_t kLeftTriangle = u'◄';
inline constexpr char16_t kRightTriangle = u'►';

enum class Justification : uint8_t { kCentre = 0, kLeft = 1, kRight = 2 };

// Colour sequences in the text change `attribute`, each starting afresh from it. A text longer than the row
// goes on in the next. Returns the number of cells taken.
int DrawString(int column, int row, std::u16string_view text, uint8_t attribute);

// One character, `count` times.
void DrawRepeated(int column, int row, char16_t character, int count, uint8_t attribute);

// One white character. Cells outside the screen are left out.
void DrawCharAt(int column, int row, char16_t character);

// Between column `left` and, exclusively, column `right`.
void DrawStringAligned(int left, int right, int row, Justification justification, std::u16string_view text,
                       uint8_t attribute);

// Word-wrapped to `width`.
void DrawMultiLineString(int column, int row, int width, int maxLines, std::u16string_view text,
                         uint8_t attribute);

// Never reaches the last row or the last column of the screen.
void ClearRectangle(int column, int row, int width, int height, uint8_t attribute);

// A line across a frame, in the colours that its cells have.
void DrawSeparator(int column, int row, int width, char16_t rightEnd = kRightJunction);

// In the colours that its cells have.
void DrawFrame(int column, int row, int width, int height);

void DrawWindow(int column, int row, int width, int height, uint8_t attribute, bool frame, bool shadow);

}  // namespace zentor
