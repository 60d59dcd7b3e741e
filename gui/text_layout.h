// Lays a text out in a box and draws it line by line. Widths are whole pixels, so that measuring,
// breaking and drawing agree. Colour escapes take no room and colour what follows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/canvas.h"

namespace zentor {

class TextLayoutBox {
 public:
  // The paint gives the font, the size and the colour to begin with. The caller holds the library guard.
  TextLayoutBox(std::u16string_view source, const SkPaint& paint);

  const std::u16string& GetDisplayText() const { return displayText_; }
  int MeasureTextWidth() const { return MeasureTextWidth(0, displayText_.size()); }
  float GetTextHeight() const;

  // The units of the display text that form the line which begins at `start`.
  size_t BreakTextByChars(size_t start) const;  // the character that reaches the edge is the last
  size_t BreakTextByWords(size_t start) const;  // with the blanks or line feed that end it

  void Draw(SkCanvas& canvas) const;
  // The same shapes in another paint, and all in its colour.
  void DrawPlain(SkCanvas& canvas, const SkPaint& paint) const;

  SkRect box = SkRect::MakeEmpty();
  float lineSpacingMul = 1.0f;
  float lineSpacingAdd = 0.0f;
  float spacingAbove = 0.0f;  // the part of that which lies above the glyphs of a line
  bool multiLine = true;
  bool wordWrap = true;
  std::optional<size_t> caretIndex;

 private:
  // One for each unit of the display text; the second of a surrogate pair takes no room.
  struct Cell {
    uint16_t glyph = 0;
    int advance = 0;
    Argb color = 0;
    bool borrowed = false;  // from the default font, as the text's own lacks the character
  };

  void TakeText(std::u16string_view source);
  void Shape();
  void BorrowGlyph(Cell& cell, SkUnichar codePoint) const;
  size_t NextCharacter(size_t index) const;
  int MeasureTextWidth(size_t start, size_t end) const;
  float LineHeight() const;
  void DrawLines(SkCanvas& canvas, const SkPaint& paint, bool inColor) const;
  void DrawLine(SkCanvas& canvas, SkPaint paint, bool inColor, size_t start, size_t end,
                float baseline) const;
  void DrawCaret(SkCanvas& canvas, const SkPaint& paint, size_t start, size_t end, float baseline) const;

  SkPaint paint_;
  std::u16string displayText_;
  std::vector<Cell> cells_;
};

}  // namespace zentor
