// A picture with an off and an on image. A click or Enter fires the activate event;
// the one who hears it sets the new state.
#pragma once

#include "gui/controls/image_item.h"

namespace zentor {

// The four image properties are used in a way of their own: normal and focused are the pictures for off,
// at rest and lit; hovered and hovered-and-focused are those for on. All come from the normal one's package.
class CImageToggle final : public CImageItem {
 public:
  using CImageItem::CImageItem;

  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void Activate() override;
  void UpdateStateVisuals() override;

  bool IsToggled() const { return toggled_; }
  void SetToggled(bool on);

 private:
  bool toggled_ = false;
};

}  // namespace zentor
