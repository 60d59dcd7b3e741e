#include "gui/controls/image_item.h"

#include "gui/controls/control_text.h"

namespace zentor {

CImageItem::CImageItem(CView* parent)
    : CResponsiveControl(parent),
      image_(GetInnerView()->CreateChild()),
      overlay_(GetInnerView()->CreateChild()) {}

void CImageItem::OnWidthChanged() {
  CControl::OnWidthChanged();
  image_->SetWidth(GetInnerView()->GetWidth());
  overlay_->SetWidth(GetInnerView()->GetWidth());
}

void CImageItem::OnHeightChanged() {
  CControl::OnHeightChanged();
  image_->SetHeight(GetInnerView()->GetHeight());
  overlay_->SetHeight(GetInnerView()->GetHeight());
}

void CImageItem::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  SetBackgroundIfGiven(*image_, style.background.normal);
}

void CImageItem::UpdateStateVisuals() {
  if (style.image.normal.IsSet()) image_->ShowImage(style.image.normal);
  if (!style.image.hovered.IsSet()) return;
  if (hovered && IsEnabled()) {
    overlay_->ShowImage(style.image.hovered);
  } else {
    overlay_->SetShowImage(false);
  }
}

}  // namespace zentor
