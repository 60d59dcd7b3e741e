// The two-position switch. A click on the other half, or Enter, asks for the other position with the
// activate event; the switch itself moves only when that value is bound to it. Bound to a text, it shows
// that text in place of both positions, and asks for none.
#pragma once

#include <optional>
#include <string>

#include "gui/controls/responsive_control.h"

namespace zentor {

// The values of GUI_PROP_SWITCH_LABELS; any other value counts as kPwmDc.
enum class SwitchLabels : uint8_t { kNone = 0, kOnOff = 1, kPwmDc = 2 };

class COnOffSwitch final : public CResponsiveControl {
 public:
  explicit COnOffSwitch(CView* parent);

  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  CView* GetContentView() override { return switch_; }
  void UpdateStateVisuals() override;

 private:
  enum class Naming { kMixedCase, kCapitals };

  void OnHoverChanged(const PointerEvent&) override { FireHoverEvent(hovered); }
  void NameHalves(Naming naming);  // in the current language
  void PlaceLabels();

  CView* switch_;
  CTextElement* leftLabel_;
  CTextElement* rightLabel_;
  SwitchLabels labels_ = SwitchLabels::kOnOff;
  std::optional<Naming> naming_;  // capitals in a switch that was bound before it got its properties
  PerState<ImageRef> onImages_;
  PerState<ImageRef> offImages_;
  bool on_ = false;
  std::optional<std::u16string> fixedText_;
};

}  // namespace zentor
