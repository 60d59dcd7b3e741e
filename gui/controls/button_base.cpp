#include "gui/controls/button_base.h"

#include <utility>

#include "gui/controls/control_text.h"
#include "gui/value_text.h"

namespace zentor {
namespace {

constexpr int kEdgeGap = 2;
constexpr int kIconGap = 5;  // from the button's edge to the second part, less the first part's width
constexpr int kLabelPadding = 4;

int CenteredIn(int outer, int inner) { return outer / 2 - inner / 2; }

// An aligned label's x is the outcome of its alignment, not an indent.
int IndentOf(const CView& label) { return label.GetHAlign() == Align::kNone ? label.GetX() : 0; }

}  // namespace

CButtonBase::CButtonBase(CView* parent)
    : CResponsiveControl(parent),
      icon_(GetInnerView()->CreateChild()),
      face_(GetInnerView()->CreateChild()),
      label_(CreateControlText(face_)) {
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetAutoHeight(true);
  SetFocusable(true);
}

void CButtonBase::OnWidthChanged() {
  CControl::OnWidthChanged();
  face_->SetWidth(GetInnerView()->GetWidth());
}

void CButtonBase::OnHeightChanged() {
  CControl::OnHeightChanged();
  face_->SetHeight(GetInnerView()->GetHeight());
}

void CButtonBase::SyncSelection() {
  CControl::SyncSelection();
  UpdateStateVisuals();
}

void CButtonBase::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const LayoutProperty& property : properties) ApplyButtonProperty(property);
  ApplyFont(*label_, style);
  if (style.background.normal == 0) style.background.normal = GetView()->GetBackgroundColor();

  CView* labelView = label_->GetView();
  const int indent = IndentOf(*labelView);
  labelView->SetSize(GetView()->GetWidth() - indent, GetView()->GetHeight());
}

void CButtonBase::ApplyButtonProperty(const LayoutProperty& property) {
  CView* labelView = label_->GetView();
  const LayoutValue& value = property.value;
  switch (property.id) {
    case GUI_PROP_TEXT_ALIGN: return labelView->SetHAlign(value.As<Align>());
    case GUI_PROP_TEXT_V_ALIGN: return labelView->SetVAlign(value.As<Align>());
    case GUI_PROP_AUTO_SIZE: return labelView->SetAutoSize(value.Flag());
    case GUI_PROP_TEXT_X: return labelView->SetX(value.Int());
    case GUI_PROP_FACE_AUTO_SIZE: return face_->SetAutoSize(value.Flag());
    case GUI_PROP_ICON_SIZE: return icon_->SetSize(value.Int(), value.Int());
    case GUI_PROP_LABEL_WIDTH: labelWidth_ = value.Int(); return GetView()->SetWidth(labelWidth_);
    case GUI_PROP_BUTTON_LAYOUT: layout_ = value.As<ButtonLayout>(); return;
    case GUI_PROP_LABEL_BACKGROUND_FOCUSED: focusedLabelBackground_ = value.Color(); return;
    default: return;
  }
}

void CButtonBase::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  if (GetBoundData().HasValue()) SetLabelText(ValueToText(GetBoundData(), GetValueType()));
}

void CButtonBase::SetLabelText(std::u16string_view text) {
  switch (layout_) {
    case ButtonLayout::kIconLeft:
    case ButtonLayout::kIconRight: return LayOutIconBeside(text);
    case ButtonLayout::kIconAbove: return LayOutIconAbove(text);
    case ButtonLayout::kLabelOnly: return LayOutLabelOnly(text);
  }
}

bool CButtonBase::HasIcons() const {
  const PerState<ImageRef>& icon = style.icon;
  return icon.normal.IsSet() || icon.focused.IsSet() || icon.disabled.IsSet() || icon.hovered.IsSet() ||
         icon.hoveredFocused.IsSet();
}

void CButtonBase::LayOutLabelOnly(std::u16string_view text) {
  CView* view = GetView();
  CView* labelView = label_->GetView();
  if (face_->GetAutoSize()) {
    labelView->SetWidth(labelWidth_);
    label_->SetText(text);
    // An indented label has the same room after it.
    const int indent = IndentOf(*labelView);
    face_->SetAutoSizeExtra(indent);
    labelView->SetHeight(std::max(labelView->GetHeight(), view->GetHeight()));
    view->SetWidth(labelView->GetWidth() + 2 * indent);
    return;
  }
  label_->SetText(text);
  if (view->GetAutoHeight() && view->GetHeight() < labelView->GetHeight()) {
    view->SetHeight(labelView->GetHeight() + kLabelPadding);
  }
}

void CButtonBase::LayOutIconBeside(std::u16string_view text) {
  CView* view = GetView();
  CView* labelView = label_->GetView();
  const int indent = IndentOf(*labelView);
  const int iconRoom = icon_->GetWidth() + kIconGap;
  if (face_->GetAutoSize()) {
    labelView->SetWidth(labelWidth_);
  } else {
    face_->SetWidth(view->GetWidth() - iconRoom);
    labelView->SetWidth(face_->GetWidth() - indent);
  }
  label_->SetText(text);

  const int faceWidth = indent + labelView->GetWidth();
  if (!HasIcons()) return view->SetWidth(faceWidth);
  if (face_->GetAutoSize()) {
    labelView->SetHeight(std::max(labelView->GetHeight(), view->GetHeight()));
    view->SetWidth(iconRoom + faceWidth + 2 * kEdgeGap);
  }
  face_->SetWidth(faceWidth);

  const bool iconFirst = layout_ == ButtonLayout::kIconLeft;
  icon_->SetX(iconFirst ? kEdgeGap : faceWidth + kIconGap);
  face_->SetX(iconFirst ? iconRoom : kEdgeGap);
  labelView->SetY(CenteredIn(view->GetHeight(), labelView->GetHeight()));
  if (icon_->GetHeight() < view->GetHeight()) icon_->SetY(CenteredIn(view->GetHeight(), icon_->GetHeight()));
}

void CButtonBase::LayOutIconAbove(std::u16string_view text) {
  CView* labelView = label_->GetView();
  labelView->SetWidth(labelWidth_);
  label_->SetText(text);
  if (!HasIcons()) return;

  GetView()->SetSize(labelWidth_, icon_->GetHeight() + labelView->GetHeight());
  icon_->SetPosition(CenteredIn(labelWidth_, icon_->GetWidth()), 0);
  face_->SetPosition(0, icon_->GetHeight());
  face_->SetSize(labelWidth_, labelView->GetHeight());
  labelView->SetPosition(CenteredIn(labelWidth_, labelView->GetWidth()), 0);
}

void CButtonBase::ShowFace(VisualState state, Argb background) {
  const ImageRef& image = style.image[state];
  if (image.IsSet()) return face_->ShowImage(image);

  if (state == VisualState::kNormal) {
    face_->SetShowImage(false);
    GetView()->SetBackgroundColor(background);
    return;
  }
  // There is no disabled picture, and the hovered or focused one must not stay on a greyed button.
  if (state == VisualState::kDisabled) ShowFace(VisualState::kNormal, style.background.normal);
  SetBackgroundIfGiven(*GetView(), background);
}

void CButtonBase::ShowLabel(VisualState state, Argb textColor) {
  SetTextColorIfGiven(*label_, textColor);
  if (state == VisualState::kFocused || state == VisualState::kHoveredFocused) {
    SetBackgroundIfGiven(*label_->GetView(), focusedLabelBackground_);
  } else if (state != VisualState::kDisabled) {
    label_->GetView()->SetBackgroundColor(labelBackground_);
  }
}

void CButtonBase::ShowIcon(VisualState state) {
  if (layout_ == ButtonLayout::kLabelOnly) return;
  // The first state that a button is drawn in need not be the normal one.
  const bool fallsBack = !style.icon[state].IsSet() && !icon_->GetShowImage();
  const ImageRef& image = fallsBack ? style.icon.normal : style.icon[state];
  if (image.IsSet()) icon_->ShowImage(image);
}

}  // namespace zentor
