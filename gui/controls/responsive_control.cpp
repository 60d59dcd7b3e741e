#include "gui/controls/responsive_control.h"

namespace zentor {

void CResponsiveControl::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled() || hovered) return;
  CControl::OnPointerEnter(event);
  UpdateStateVisuals();
  OnHoverChanged(event);
}

void CResponsiveControl::OnPointerLeave(const PointerEvent& event) {
  // One that was greyed under the pointer must still let go of the hover and of the hand.
  if (!IsEnabled() && !hovered) return;
  CControl::OnPointerLeave(event);
  UpdateStateVisuals();
  if (IsEnabled()) OnHoverChanged(event);
}

void CResponsiveControl::OnFocusIn() {
  const auto alive = KeepAlive();
  CControl::OnFocusIn();
  UpdateStateVisuals();
}

void CResponsiveControl::OnFocusOut() {
  const auto alive = KeepAlive();
  CControl::OnFocusOut();
  UpdateStateVisuals();
}

void CResponsiveControl::SetState(DisplayState state) {
  CControl::SetState(state);
  if (state != DisplayState::kHidden) UpdateStateVisuals();
}

void CResponsiveControl::PassHoverToParent(const PointerEvent& event) {
  if (hovered) {
    CEventHandler::OnPointerEnter(event);
  } else {
    CEventHandler::OnPointerLeave(event);
  }
}

void CResponsiveControl::FireHoverEvent(bool entered) {
  if (!IsInteractive()) return;
  if (entered) {
    FireEvent(CTRL_EVENT_POINTER_ENTER, HoverEventValue::kEntered);
  } else {
    FireEvent(CTRL_EVENT_POINTER_LEAVE, HoverEventValue::kLeft);
  }
}

bool CResponsiveControl::ActivateOnEnter(KeyAction action) {
  if (action != KEY_ACTION_ENTER) return CControl::OnKeyAction(action);
  if (IsEnabled()) Activate();
  return true;
}

}  // namespace zentor
