#include "gui/text_layout.h"

#include <algorithm>
#include <iterator>

#include <SkTypeface.h>

#include "base/escape_sequences.h"
#include "base/text.h"
#include "gui/font_table.h"

namespace zentor {
namespace {

constexpr int kCaretHeight = 16;
constexpr uint16_t kMissingGlyph = 0;
constexpr size_t kMaxEscapeFields = 8;  // units between the bracket and the "m"
constexpr uint64_t kFirstColorCode = 30;
constexpr Argb kTextColorCodeTable[] = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

constexpr bool IsWhitespace(char16_t unit) { return unit <= u' '; }
constexpr bool IsHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
constexpr bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

void UseDefaultFont(SkPaint& paint) { paint.setTypeface(sk_ref_sp(FindTypeface({}))); }

// Control characters have no glyph of their own, and show as a blank.
SkUnichar CodePointOf(std::u16string_view character) {
  if (character.size() == 2) return 0x10000 + ((character[0] & 0x3FF) << 10) + (character[1] & 0x3FF);
  return std::max(character[0], u' ');
}

// The code is the field between the first and the second semicolon.
std::optional<Argb> ColorOfEscape(std::u16string_view escape) {
  escape.remove_prefix(escape.find(u'[') + 1);
  if (!escape.ends_with(u'm') || escape.size() > kMaxEscapeFields + 1) return std::nullopt;
  const std::vector<std::u16string_view> fields = Split(escape, u';');
  if (fields.size() < 3) return std::nullopt;
  const uint64_t row = ParseUnsigned(fields[1]).value_or(0) - kFirstColorCode;
  return kTextColorCodeTable[row < std::size(kTextColorCodeTable) ? row : 0];
}

}  // namespace

TextLayoutBox::TextLayoutBox(std::u16string_view source, const SkPaint& paint) : paint_(paint) {
  TakeText(source);
  Shape();
}

void TextLayoutBox::TakeText(std::u16string_view source) {
  Argb color = paint_.getColor();
  while (!source.empty()) {
    const size_t escapeLength = EscapeSequenceLength(source);
    if (escapeLength) {
      color = ColorOfEscape(source.substr(0, escapeLength)).value_or(color);
    } else {
      displayText_ += source.front();
      cells_.push_back({.color = color});
    }
    source.remove_prefix(std::max<size_t>(escapeLength, 1));
  }
}

size_t TextLayoutBox::NextCharacter(size_t index) const {
  const bool pair = IsHighSurrogate(displayText_[index]) && IsLowSurrogate(displayText_[index + 1]);
  return index + (pair ? 2 : 1);
}

// The library is given code points, as it trusts UTF-16 to be well formed.
void TextLayoutBox::Shape() {
  std::vector<SkUnichar> codePoints;
  for (size_t i = 0; i < cells_.size(); i = NextCharacter(i)) {
    codePoints.push_back(CodePointOf(std::u16string_view(displayText_).substr(i, NextCharacter(i) - i)));
  }
  std::vector<uint16_t> glyphs(codePoints.size());
  std::vector<SkScalar> advances(codePoints.size());
  paint_.setTextEncoding(SkPaint::kUTF32_TextEncoding);
  paint_.textToGlyphs(codePoints.data(), codePoints.size() * sizeof(SkUnichar), glyphs.data());
  paint_.setTextEncoding(SkPaint::kGlyphID_TextEncoding);
  paint_.getTextWidths(glyphs.data(), glyphs.size() * sizeof(uint16_t), advances.data());
  for (size_t i = 0, character = 0; i < cells_.size(); i = NextCharacter(i), ++character) {
    cells_[i].glyph = glyphs[character];
    cells_[i].advance = SkScalarRoundToInt(advances[character]);
    if (glyphs[character] == kMissingGlyph) BorrowGlyph(cells_[i], codePoints[character]);
  }
}

void TextLayoutBox::BorrowGlyph(Cell& cell, SkUnichar codePoint) const {
  SkPaint paint = paint_;
  UseDefaultFont(paint);
  paint.setTextEncoding(SkPaint::kUTF32_TextEncoding);
  paint.textToGlyphs(&codePoint, sizeof(codePoint), &cell.glyph);
  cell.advance = SkScalarRoundToInt(paint.measureText(&codePoint, sizeof(codePoint)));
  cell.borrowed = true;
}

int TextLayoutBox::MeasureTextWidth(size_t start, size_t end) const {
  int width = 0;
  for (size_t i = start; i < end; ++i) width += cells_[i].advance;
  return width;
}

size_t TextLayoutBox::BreakTextByChars(size_t start) const {
  size_t end = start;
  for (int width = 0; end < cells_.size() && (end == start || width < box.width());
       end = NextCharacter(end)) {
    width += cells_[end].advance;
  }
  return end - start;
}

size_t TextLayoutBox::BreakTextByWords(size_t start) const {
  const size_t lineFeed = displayText_.find(u'\n', start);
  const size_t limit = lineFeed == displayText_.npos ? cells_.size() : lineFeed + 1;
  size_t wordStart = start;
  size_t end = start;
  for (int width = 0; end < limit; end = NextCharacter(end)) {
    if (end > start && IsWhitespace(displayText_[end - 1]) && !IsWhitespace(displayText_[end]))
      wordStart = end;
    width += cells_[end].advance;
    if (width > box.width()) break;
  }
  if (end < limit && !IsWhitespace(displayText_[end])) {
    // A word that is longer than the line is cut, but every line takes one character.
    return (wordStart > start ? wordStart : std::max(end, NextCharacter(start))) - start;
  }
  while (end < limit && IsWhitespace(displayText_[end])) ++end;
  return end - start;
}

float TextLayoutBox::LineHeight() const { return paint_.getTextSize() * lineSpacingMul + lineSpacingAdd; }

float TextLayoutBox::GetTextHeight() const {
  if (box.width() <= 0 || cells_.empty()) return 0;
  if (!multiLine) return LineHeight();
  int lines = 0;
  for (size_t start = 0; start < cells_.size(); ++lines)
    start += wordWrap ? BreakTextByWords(start) : BreakTextByChars(start);
  return static_cast<float>(lines) * LineHeight();
}

void TextLayoutBox::Draw(SkCanvas& canvas) const { DrawLines(canvas, paint_, true); }
void TextLayoutBox::DrawPlain(SkCanvas& canvas, const SkPaint& paint) const {
  DrawLines(canvas, paint, false);
}

void TextLayoutBox::DrawLines(SkCanvas& canvas, const SkPaint& paint, bool inColor) const {
  if (box.width() <= 0) return;
  SkPaint::FontMetrics metrics;
  paint_.getFontMetrics(&metrics);
  float top = box.top();
  size_t start = 0;
  do {
    const size_t end = start + (wordWrap ? BreakTextByWords(start) : BreakTextByChars(start));
    const float baseline = top + spacingAbove - metrics.fAscent;
    if (baseline + metrics.fDescent + metrics.fLeading > 0)
      DrawLine(canvas, paint, inColor, start, end, baseline);
    if (caretIndex && *caretIndex <= end && (*caretIndex > start || start == 0))
      DrawCaret(canvas, paint, start, end, baseline);
    start = end;
    top += LineHeight();
  } while (multiLine && start < cells_.size() && top < box.bottom());
}

void TextLayoutBox::DrawLine(SkCanvas& canvas, SkPaint paint, bool inColor, size_t start, size_t end,
                             float baseline) const {
  paint.setTextEncoding(SkPaint::kGlyphID_TextEncoding);
  float x = box.left();
  while (start < end) {
    const Cell& first = cells_[start];
    std::vector<uint16_t> glyphs;
    std::vector<SkScalar> positions;
    for (; start < end && cells_[start].color == first.color && cells_[start].borrowed == first.borrowed;
         start = NextCharacter(start)) {
      glyphs.push_back(cells_[start].glyph);
      positions.push_back(x);
      x += static_cast<float>(cells_[start].advance);
    }
    SkPaint runPaint = paint;
    if (inColor) runPaint.setColor(first.color);
    if (first.borrowed) UseDefaultFont(runPaint);
    canvas.drawPosTextH(glyphs.data(), glyphs.size() * sizeof(uint16_t), positions.data(), baseline,
                        runPaint);
  }
}

void TextLayoutBox::DrawCaret(SkCanvas& canvas, const SkPaint& paint, size_t start, size_t end,
                              float baseline) const {
  float x = box.left() + static_cast<float>(MeasureTextWidth(start, *caretIndex));
  // Behind the line feed or blank at which the line broke, the caret belongs to the next line.
  const char16_t last = end > start && *caretIndex == end ? displayText_[end - 1] : u'\0';
  if (wordWrap && (last == u'\n' || (last == u' ' && end < cells_.size()))) {
    x = box.left();
    baseline += LineHeight();
  }
  canvas.drawRect(SkRect::MakeLTRB(x, baseline - kCaretHeight, x + 1, baseline), paint);
}

}  // namespace zentor
