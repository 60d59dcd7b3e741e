// The base of the controls whose look follows the pointer, the focus and the display state:
// it calls UpdateStateVisuals after each change of them.
#pragma once

#include "gui/control.h"

namespace zentor {

class CResponsiveControl : public CControl {
 public:
  using CControl::CControl;

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void SetState(DisplayState state) override;

 protected:
  // The hover began or ended on an enabled control, and the look has followed.
  virtual void OnHoverChanged(const PointerEvent&) {}

  void PassHoverToParent(const PointerEvent& event);
  void FireHoverEvent(bool entered);

  // For the controls that Enter activates. A greyed one keeps the focus, but only lets it move on.
  bool ActivateOnEnter(KeyAction action);

  // The visual state, with the greyed look counting as disabled.
  VisualState GetLook() const { return greyedLook ? VisualState::kDisabled : GetVisualState(); }

  // An event callback may destroy the page. This keeps the control and its parts alive meanwhile.
  [[nodiscard]] auto KeepAlive() const { return GetView()->Pin(); }
};

// The argument of the pointer enter and leave events.
enum class HoverEventValue : uint32_t { kEntered = 0, kLeft = 1 };

}  // namespace zentor
