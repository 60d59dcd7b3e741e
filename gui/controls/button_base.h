// What the two kinds of button are made of: a face that shows a picture and carries the label,
// and an icon beside or above it.
#pragma once

#include <string_view>

#include "gui/controls/responsive_control.h"

namespace zentor {

// The values of GUI_PROP_BUTTON_LAYOUT.
enum class ButtonLayout : uint8_t { kLabelOnly = 0, kIconLeft = 1, kIconRight = 2, kIconAbove = 3 };

class CButtonBase : public CResponsiveControl {
 public:
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void SyncSelection() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  CView* GetContentView() override { return face_; }

  // Sets the label without a bound value, and lays the button out around it.
  virtual void SetLabelText(std::u16string_view text);
  CTextElement& GetLabel() const { return *label_; }

 protected:
  explicit CButtonBase(CView* parent);

  // A selected button that is otherwise at rest borrows the focused look.
  bool IsOnlySelected(VisualState state) const { return selected && state == VisualState::kNormal; }
  void ShowFace(VisualState state, Argb background);
  void ShowLabel(VisualState state, Argb textColor);
  void ShowIcon(VisualState state);

  CView* icon_;
  CView* face_;
  CTextElement* label_;
  ButtonLayout layout_ = ButtonLayout::kLabelOnly;
  Argb labelBackground_ = 0;

 private:
  static constexpr int kDefaultLabelWidth = 200;

  void ApplyButtonProperty(const LayoutProperty& property);
  bool HasIcons() const;
  void LayOutLabelOnly(std::u16string_view text);
  void LayOutIconBeside(std::u16string_view text);
  void LayOutIconAbove(std::u16string_view text);

  int labelWidth_ = kDefaultLabelWidth;  // the most that the label takes on a face that sizes itself
  Argb focusedLabelBackground_ = 0;
};

}  // namespace zentor
