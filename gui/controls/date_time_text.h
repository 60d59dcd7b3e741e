// The clock of the setup pages: the platform's time in large digits, with the date and the weekday
// beside it. A click or Enter fires the activate event. The bound value is not shown.
#pragma once

#include <string>

#include "gui/controls/responsive_control.h"
#include "gui/timer_manager.h"

namespace zentor {

class CButton;

class CDateTimeText final : public CResponsiveControl {
 public:
  explicit CDateTimeText(CView* parent);

  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }
  void Activate() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetState(DisplayState state) override;
  CView* GetContentView() override;
  void UpdateStateVisuals() override;

 private:
  void OnHoverChanged(const PointerEvent& event) override { PassHoverToParent(event); }
  void PlaceTexts();
  void Refresh();
  void ShowWeekday(const std::u16string& name);

  CButton* iconButton_;
  CTextElement* date_;
  CTextElement* time_;
  CTextElement* weekday_;
  GuiTimer timer_;
};

}  // namespace zentor
