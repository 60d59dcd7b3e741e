#include "gui/controls/control_text.h"

#include <algorithm>

#include "gui/design_space.h"

namespace zentor {

CTextElement* CreateControlText(CView* parent, int designSize, Argb color) {
  auto* text = Create<CTextElement>(parent);
  text->fontSize = ScaleY(designSize);
  text->GetView()->SetForegroundColor(color);
  return text;
}

CTextElement* CreateSingleLineText(CView* parent, int designSize, Argb color) {
  auto* text = CreateControlText(parent, designSize, color);
  text->multiLine = false;
  text->wordWrap = false;
  return text;
}

void ApplyFont(CTextElement& text, const ControlStyle& style) {
  if (style.font) text.fontId = style.font;
  if (style.textSize != 0) text.fontSize = style.textSize;
  text.GetView()->RequestRedraw();
}

void SetTextColorIfGiven(CTextElement& text, Argb color) {
  if (color != 0) text.GetView()->SetForegroundColor(color);
}

void SetBackgroundIfGiven(CView& view, Argb color) {
  if (color != 0) view.SetBackgroundColor(color);
}

void ShowStateBackground(CControl& control, VisualState state) {
  const Argb color = control.style.background[state];
  if (color != 0 || state == VisualState::kNormal) control.GetView()->SetBackgroundColor(color);
}

void FollowInnerWidth(const CControl& control, CTextElement& text) {
  if (!text.GetView()->GetAutoWidth()) text.GetView()->SetWidth(control.GetInnerView()->GetWidth());
}

void FollowInnerHeight(const CControl& control, CTextElement& text) {
  if (!text.GetView()->GetAutoHeight()) text.GetView()->SetHeight(control.GetInnerView()->GetHeight());
}

void FitControlToText(CControl& control, const CTextElement& text, int minimumHeight) {
  const CView* textView = text.GetView();
  const bool empty = text.GetText().empty();
  CView* view = control.GetView();
  if (textView->GetAutoHeight()) {
    const int height = empty ? 0 : std::max(textView->GetHeight() + 2 * control.innerMarginY, minimumHeight);
    if (height != view->GetHeight()) view->SetHeight(height);
  }
  if (textView->GetAutoWidth()) {
    const int width = empty ? 0 : textView->GetWidth() + 2 * control.innerMarginX;
    if (width != view->GetWidth()) view->SetWidth(width);
  }
}

}  // namespace zentor
