#include "gui/text_element.h"

#include <algorithm>

#include "efi/library_guard.h"
#include "gui/text_layout.h"

namespace zentor {
namespace {

constexpr int kAutoHeightSlack = 4;
constexpr int kShadowClearance = 2;  // of the shadow's margin, what its offset and blur do not use

}  // namespace

CTextElement::CTextElement(CView* parent) : CEventHandler(parent) { GetView()->SetHasContent(true); }

void CTextElement::SetText(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty() && text_.empty()) return;
  if (text != text_) {
    text_ = text;
    GetView()->RequestRedraw();
  }
  SizeViewToText();
}

TextLayoutBox CTextElement::MakeLayout(int width) const {
  SkPaint paint = MakeTextPaint(fontSize, GetView()->GetForegroundColor(), fontId);
  if (blurEnabled) SetBlur(paint, blurRadius, static_cast<SkBlurStyle>(GetView()->GetShadowStyle()));
  TextLayoutBox layout(text_, paint);
  layout.box = ToSkRect(GuiRect::At(leftOffset + paddingX, paddingY, width - rightInset,
                                    GetView()->GetHeight() - 2 * paddingY));
  layout.lineSpacingMul = lineSpacingMul;
  layout.lineSpacingAdd = lineSpacingAdd;
  layout.multiLine = multiLine;
  layout.wordWrap = wordWrap;
  if (caretVisible) layout.caretIndex = caretIndex;
  return layout;
}

void CTextElement::SizeViewToText() {
  CView* view = GetView();
  const bool sizesHeight = view->GetAutoSize() || view->GetAutoHeight();
  const bool sizesWidth = view->GetAutoSize() || (view->GetAutoWidth() && !sizesHeight);
  if (!sizesHeight && !sizesWidth) return;

  const CView* parent = view->GetParent();
  const int wrapWidth = view->GetAutoSize() && parent ? parent->GetWidth() - 2 * paddingX : view->GetWidth();
  const int shadowRoom = view->GetDrawShadow() ? 2 * shadowMargin : 0;
  int height = 2 * paddingY + kAutoHeightSlack + shadowRoom;
  int width = 2 * paddingX - rightInset + shadowRoom;
  {
    const efi::LibraryGuard guard;
    const TextLayoutBox layout = MakeLayout(wrapWidth);
    height += static_cast<int>(layout.GetTextHeight());
    width += layout.MeasureTextWidth();
  }
  if (sizesHeight && height != view->GetHeight()) view->SetHeight(height);
  if (sizesWidth && width != view->GetWidth()) view->SetWidth(width);
}

// Centring and right alignment go by the width that the text would have on one line.
TextLayoutBox CTextElement::MakeAlignedLayout() const {
  const int viewWidth = GetView()->GetWidth();
  TextLayoutBox layout = MakeLayout(viewWidth - 2 * paddingX);
  const float spareHeight = text_.empty() ? 0 : layout.box.height() - layout.GetTextHeight();
  if (verticalAlign == Align::kCenter && !text_.empty()) {
    layout.box.fTop += spareHeight / 2;
    // With all of the spacing below them, the glyphs would look too high.
    layout.spacingAbove = lineSpacingAdd / 2;
  }
  if (verticalAlign == Align::kEnd) layout.box.fTop += spareHeight;

  if (text_.empty() || (horizontalAlign != Align::kCenter && horizontalAlign != Align::kEnd)) return layout;
  const auto textWidth = static_cast<float>(layout.MeasureTextWidth());
  const int middle = viewWidth / 2;
  const float left = horizontalAlign == Align::kCenter ? middle - textWidth / 2 : viewWidth - textWidth;
  // A text that fits must not wrap just because it was moved into the padding.
  if (textWidth <= layout.box.width()) layout.box.fRight = left + textWidth;
  layout.box.fLeft = left;
  return layout;
}

void CTextElement::Paint(SkCanvas& canvas) {
  if (text_.empty() && !caretVisible) return;
  const TextLayoutBox layout = MakeAlignedLayout();
  if (GetView()->GetDrawShadow() && !text_.empty()) {
    const int spread = shadowMargin - kShadowClearance;
    SkPaint shadow = MakeTextPaint(fontSize, shadowColor, fontId);
    SetBlur(shadow, spread, kNormal_SkBlurStyle);
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.translate(spread, spread);
    layout.DrawPlain(canvas, shadow);
  }
  layout.Draw(canvas);
}

GuiRect CTextElement::GetTextBounds() const {
  const efi::LibraryGuard guard;
  const TextLayoutBox layout = MakeAlignedLayout();
  const SkIRect box = layout.box.round();
  const int width = multiLine ? std::min(layout.MeasureTextWidth(), box.width()) : layout.MeasureTextWidth();
  return GuiRect::At(box.left(), box.top(), width, static_cast<int>(layout.GetTextHeight()));
}

}  // namespace zentor
