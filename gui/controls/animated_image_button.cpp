#include "gui/controls/animated_image_button.h"

namespace zentor {
namespace {

constexpr uint32_t kDurationMilliseconds = 400;
constexpr int kOpaque = 255;

}  // namespace

CAnimatedImageButton::CAnimatedImageButton(CView* parent)
    : CResponsiveControl(parent),
      front_(GetInnerView()->CreateChild()),
      back_(GetInnerView()->CreateChild()) {
  animation_.duration = kDurationMilliseconds;
  animation_.onStep = [this](double t) { OnAnimationStep(t); };
  animation_.onEnd = [this] { OnAnimationEnd(); };
}

void CAnimatedImageButton::OnClick(const PointerEvent&) {
  if (IsEnabled() && IsBound()) FireEvent(CTRL_EVENT_ACTIVATE);
}

void CAnimatedImageButton::OnWidthChanged() {
  CControl::OnWidthChanged();
  front_->SetWidth(GetInnerView()->GetWidth());
  back_->SetWidth(GetInnerView()->GetWidth());
}

void CAnimatedImageButton::OnHeightChanged() {
  CControl::OnHeightChanged();
  front_->SetHeight(GetInnerView()->GetHeight());
  back_->SetHeight(GetInnerView()->GetHeight());
}

void CAnimatedImageButton::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  if (!style.image.normal.IsSet()) return;
  front_->ShowImage(style.image.normal);
  back_->SetImage(style.image.normal);
}

void CAnimatedImageButton::SetImageId(ImageId id) {
  style.image.normal.id = id;
  if (id != kNoImageId) front_->ShowImage(style.image.normal);
}

void CAnimatedImageButton::SetPreviousImageId(ImageId id) {
  back_->SetImageById(style.image.normal.package, id);
}

void CAnimatedImageButton::StartAnimation(Motion motion) {
  if (animation_.IsRunning()) OnAnimationEnd();
  motion_ = motion;
  back_->SetShowImage(true);
  OnAnimationStep(0);
  animation_.Start();
}

void CAnimatedImageButton::OnAnimationStep(double t) {
  const int width = GetInnerView()->GetWidth();
  if (motion_ == Motion::kGrow) {
    back_->SetAlpha(0);
    front_->SetWidth(Interpolate(0, width, t));
  } else {
    back_->SetAlpha(kOpaque - Interpolate(0, kOpaque, t));
    front_->SetX(Interpolate(width, 0, t));
  }
}

void CAnimatedImageButton::OnAnimationEnd() {
  OnAnimationStep(1);
  back_->SetShowImage(false);
}

}  // namespace zentor
