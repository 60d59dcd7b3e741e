#include "gui/controls/image_toggle.h"

namespace zentor {

void CImageToggle::OnClick(const PointerEvent&) {
  if (IsEnabled()) Activate();
}

void CImageToggle::Activate() {
  const auto alive = KeepAlive();
  if (IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE);
  UpdateStateVisuals();
}

void CImageToggle::SetToggled(bool on) {
  toggled_ = on;
  UpdateStateVisuals();
}

void CImageToggle::UpdateStateVisuals() {
  const ImageRef& off = style.image.normal;
  const ImageRef& offLit = style.image.focused;
  const ImageRef& on = style.image.hovered;
  const ImageRef& onLit = style.image.hoveredFocused;

  const VisualState state = GetLook();
  const bool underPointer = state == VisualState::kHovered || state == VisualState::kHoveredFocused;
  const bool onlyFocused = state == VisualState::kFocused;
  if (underPointer && !on.IsSet()) return;

  const ImageRef& image =
      toggled_ ? (underPointer ? onLit : on) : (underPointer || onlyFocused ? offLit : off);
  if (image.id != kNoImageId) image_->ShowImage({.id = image.id, .package = off.package});
  if (toggled_ && onlyFocused && offLit.id != kNoImageId) {
    overlay_->ShowImage({.id = offLit.id, .package = off.package});
  } else {
    overlay_->SetShowImage(false);
  }
}

}  // namespace zentor
