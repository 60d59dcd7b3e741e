// Draws one text into its view, in the view's foreground colour: wrapped, aligned, with colour
// escapes and perhaps a caret. A view with an automatic size flag is sized to each new text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "efi/types.h"
#include "gui/event_handler.h"
#include "gui/geometry.h"
#include "gui/view.h"

namespace zentor {

class TextLayoutBox;

class CTextElement : public CEventHandler {
 public:
  explicit CTextElement(CView* parent);

  CTextElement* AsTextElement() override { return this; }
  void Paint(SkCanvas& canvas) override;

  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }

  // Where the text lies in the view's coordinates, whether or not all of it fits.
  GuiRect GetTextBounds() const;

  // After changing these on a text that is showing, call the view's RequestRedraw.
  int fontSize = 18;                // pixels; 0 or less is the library's default
  std::optional<efi::Guid> fontId;  // a row of the font table; the first row otherwise
  Align horizontalAlign = Align::kStart;
  Align verticalAlign = Align::kCenter;
  bool multiLine = true;
  bool wordWrap = true;  // lines break between words, not between characters
  int paddingX = 0;
  int paddingY = 0;
  int leftOffset = 0;
  int rightInset = 0;
  float lineSpacingMul = 1.0f;
  float lineSpacingAdd = 4.0f;
  bool blurEnabled = false;
  int blurRadius = 0;
  int shadowMargin = 4;  // room for the drop shadow that the view's DrawShadow asks for
  Argb shadowColor = 0xFF000000;
  bool caretVisible = false;
  size_t caretIndex = 0;  // in the text without its escapes

 private:
  TextLayoutBox MakeLayout(int width) const;
  TextLayoutBox MakeAlignedLayout() const;
  void SizeViewToText();

  std::u16string text_;
};

}  // namespace zentor
