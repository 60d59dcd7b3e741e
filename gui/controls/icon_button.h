// A row that offers two actions, with a badge at its right end while the pointer is over it.
// Its activate event carries an IconButtonAction.
#pragma once

#include "gui/controls/button_base.h"

namespace zentor {

enum class IconButtonAction : uint32_t {
  kBadge = 0,  // a click on the right end, or Delete
  kRow = 3,    // the secondary button elsewhere, or F4
};

class CIconButton final : public CButtonBase {
 public:
  explicit CIconButton(CView* parent);

  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocusOut() override;
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;
  void UpdateStateVisuals() override;
  void SetLabelText(std::u16string_view text) override;

 private:
  void OnHoverChanged(const PointerEvent& event) override { PassHoverToParent(event); }
  bool IsInRightStrip(const PointerEvent& event) const;
  bool IsOnBadge(const PointerEvent& event) const;
  void Fire(IconButtonAction action);
  void ShowBadge(VisualState state);

  CView* badge_;
  ImageId badgeImage_ = kNoImageId;
  ImageId badgeHotImage_ = kNoImageId;
  bool pointerOnBadge_ = false;
};

}  // namespace zentor
