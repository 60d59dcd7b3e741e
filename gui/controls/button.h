// The push button: a click or Enter fires the activate event. It can instead act as soon as it takes
// the focus, as tabs do, and can report the pointer's coming and going.
#pragma once

#include "gui/controls/button_base.h"

namespace zentor {

class CButton final : public CButtonBase {
 public:
  explicit CButton(CView* parent) : CButtonBase(parent) {}

  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;
  void UpdateStateVisuals() override;

  // The faces of a button that is part of another control.
  void SetImages(const PerState<ImageRef>& images) { style.image = images; }

 private:
  void OnHoverChanged(const PointerEvent& event) override;

  bool activateOnFocus_ = false;  // and not on a click, which brings the focus with it
  bool fireWhenNotFocusable_ = false;
  bool hoverEvents_ = false;
};

}  // namespace zentor
