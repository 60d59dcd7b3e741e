#include "gui/controls/text_label.h"

#include <algorithm>
#include <utility>

#include "gui/controls/control_text.h"
#include "gui/value_text.h"

namespace zentor {

CTextLabel::CTextLabel(CView* parent) : CResponsiveControl(parent), text_(CreateControlText(GetInnerView())) {
  text_->verticalAlign = Align::kStart;
  text_->GetView()->SetAutoHeight(true);
  text_->GetView()->SetWidth(kDefaultTextWidth);
}

void CTextLabel::OnClick(const PointerEvent&) {
  if (!IsEnabled()) return;
  UpdateStateVisuals();
  FireEvent(CTRL_EVENT_LABEL_CLICK);
}

void CTextLabel::OnWidthChanged() {
  CControl::OnWidthChanged();
  FollowInnerWidth(*this, *text_);
}

void CTextLabel::OnHeightChanged() {
  CControl::OnHeightChanged();
  FollowInnerHeight(*this, *text_);
}

void CTextLabel::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_TEXT_ALIGN) text_->horizontalAlign = value.As<Align>();
    if (id == GUI_PROP_TEXT_V_ALIGN) text_->verticalAlign = value.As<Align>();
    if (id == GUI_PROP_FIXED_HEIGHT) fixedHeight_ = value.Int();
  }
  ApplyFont(*text_, style);

  CView* textView = text_->GetView();
  SetBackgroundIfGiven(*textView, style.background.normal);
  if (style.background.normal == 0) style.background.normal = GetView()->GetBackgroundColor();
  textView->SetAutoHeight(GetView()->GetAutoHeight());
  textView->SetAutoWidth(GetView()->GetAutoWidth());
  if (!textView->GetAutoHeight()) fixedHeight_ = GetView()->GetHeight();
}

void CTextLabel::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  CView* textView = text_->GetView();
  if (GetBoundData().HasValue()) {
    const std::u16string text = ValueToText(GetBoundData(), GetValueType());
    const bool keepsHeight = !text.empty() && fixedHeight_ != 0 && !textView->GetAutoHeight();
    if (keepsHeight && textView->GetHeight() != fixedHeight_) GetView()->SetHeight(fixedHeight_);
    text_->SetText(text);
  }
  FitControlToText(*this, *text_, fixedHeight_);
  if (textView->GetAutoHeight() && text_->verticalAlign == Align::kCenter) {
    textView->SetY(std::max(GetInnerView()->GetHeight() - textView->GetHeight(), 0) / 2);
  }
}

CView* CTextLabel::GetContentView() { return text_->GetView(); }

void CTextLabel::UpdateStateVisuals() {
  const VisualState state = GetVisualState();
  SetTextColorIfGiven(*text_, style.textColor[state]);
  ShowStateBackground(*this, state);
}

}  // namespace zentor
