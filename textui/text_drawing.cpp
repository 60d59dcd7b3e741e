#include "textui/text_drawing.h"

#include <algorithm>
#include <array>

#include "engine/hii_strings.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr char16_t kNarrowMarker = 0xFFF0;
constexpr char16_t kWideMarker = 0xFFF1;
constexpr int kCellCount = ScreenBuffer::kCells;

constexpr uint8_t kBright = 0x08;
constexpr int kBackgroundShift = 4;

// Indexed by the console's colour number.
using AnsiCodes = std::array<uint8_t, 8>;
constexpr AnsiCodes kForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr AnsiCodes kBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

// An unknown code is black.
uint8_t ConsoleColor(const AnsiCodes& codes, unsigned code) {
  const auto found = std::find(codes.begin(), codes.end(), code);
  return found == codes.end() ? 0 : static_cast<uint8_t>(found - codes.begin());
}

bool IsGiven(std::optional<uint8_t> field) { return field && *field != ColorEscape::kEmptyField; }

uint8_t Recolor(uint8_t attribute, const ColorEscape& escape) {
  if (IsGiven(escape.last)) {
    attribute = (attribute & kForegroundMask) | ConsoleColor(kBackgroundCodes, *escape.last)
                                                    << kBackgroundShift;
  }
  if (IsGiven(escape.second))
    attribute = (attribute & kBackgroundMask) | ConsoleColor(kForegroundCodes, *escape.second);
  if (IsGiven(escape.first)) attribute = (attribute & ~kBright) | (*escape.first & 1 ? kBright : 0);
  return attribute;
}

bool IsOnScreen(int column, int row) { return column >= 0 && row >= 0 && row < ScreenRows(); }

void DrawLine(int column, int row, int width, char16_t leftEnd, char16_t rightEnd) {
  DrawRepeated(column, row, leftEnd, 1, kKeepAttribute);
  DrawRepeated(column + 1, row, kHorizontalLine, width - 2, kKeepAttribute);
  DrawRepeated(column + width - 1, row, rightEnd, 1, kKeepAttribute);
}

}  // namespace

int DrawString(int column, int row, std::u16string_view text, uint8_t attribute) {
  const int columns = TextColumns(text);
  if (!IsOnScreen(column, row) || columns == 0) return 0;
  const int start = std::min(row * ScreenColumns() + column, kCellCount);
  if (attribute != kKeepAttribute) {
    std::fill_n(gActiveScreen.attribute.begin() + start, std::min(columns, kCellCount - start), attribute);
  }

  uint8_t inUse = attribute;
  int cell = start;
  while (!text.empty() && cell < kCellCount) {
    if (const auto escape = ParseColorEscape(text)) {
      inUse = Recolor(attribute, *escape);
      text.remove_prefix(escape->end + 1);
      continue;
    }
    const char16_t character = text.front();
    text.remove_prefix(1);
    if (character == kNarrowMarker || character == kWideMarker) continue;
    gActiveScreen.character[cell] = character;
    if (inUse != kKeepAttribute) gActiveScreen.attribute[cell] = inUse;
    cell += CellsOfGlyph(character);
  }
  return cell - start;
}

void DrawRepeated(int column, int row, char16_t character, int count, uint8_t attribute) {
  if (count > 0) DrawString(column, row, std::u16string(count, character), attribute);
}

void DrawCharAt(int column, int row, char16_t character) {
  if (column < ScreenColumns()) DrawRepeated(column, row, character, 1, kWhiteText);
}

void DrawStringAligned(int left, int right, int row, Justification justification, std::u16string_view text,
                       uint8_t attribute) {
  const int spare = right - left - TextColumns(text);
  int column = left;
  if (justification == Justification::kRight) column += std::max(spare, 0);
  if (justification == Justification::kCentre) {
    column += std::max(spare, 0) / 2;
    if (spare <= 0) text = text.substr(0, std::max(right - left, 0));
  }
  DrawString(column, row, text, attribute);
}

void DrawMultiLineString(int column, int row, int width, int maxLines, std::u16string_view text,
                         uint8_t attribute) {
  for (const std::u16string& line : WordWrapString(text, width)) {
    if (maxLines-- <= 0) return;
    DrawString(column, row++, line, attribute);
  }
}

void ClearRectangle(int column, int row, int width, int height, uint8_t attribute) {
  const int left = std::max(column, 0);
  const int right = std::min(column + width, ScreenColumns() - 1);
  if (left >= right) return;
  for (int y = std::max(row, 0); y < std::min(row + height, ScreenRows() - 1); ++y) {
    const int start = y * ScreenColumns() + left;
    // The rectangle would cut such a glyph in half.
    if (left > 0 && IsWideGlyph(gActiveScreen.character[start - 1]))
      gActiveScreen.character[start - 1] = u' ';
    std::fill_n(&gActiveScreen.character[start], right - left, u' ');
    std::fill_n(&gActiveScreen.attribute[start], right - left, attribute);
  }
}

void DrawSeparator(int column, int row, int width, char16_t rightEnd) {
  DrawLine(column, row, width, kLeftJunction, rightEnd);
}

void DrawFrame(int column, int row, int width, int height) {
  if (height <= 0) return;
  DrawLine(column, row, width, u'┌', u'┐');
  for (int y = row + 1; y < row + height - 1; ++y) {
    DrawRepeated(column, y, kVerticalLine, 1, kKeepAttribute);
    DrawRepeated(column + width - 1, y, kVerticalLine, 1, kKeepAttribute);
  }
  DrawLine(column, row + height - 1, width, u'└', u'┘');
}

void DrawWindow(int column, int row, int width, int height, uint8_t attribute, bool frame, bool shadow) {
  constexpr uint8_t kShadow = 0x00;  // black on black
  if (shadow) ClearRectangle(column + 2, row + 1, width, height, kShadow);
  ClearRectangle(column, row, width, height, attribute);
  if (frame && width != 0) DrawFrame(column, row, width, height);
}

}  // namespace zentor
