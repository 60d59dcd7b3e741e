// A static text: shows its bound value, can size itself to it, and reports a click.
#pragma once

#include "gui/controls/responsive_control.h"

namespace zentor {

class CTextLabel : public CResponsiveControl {
 public:
  explicit CTextLabel(CView* parent);

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  CView* GetContentView() override;
  void UpdateStateVisuals() override;

  CTextElement& GetTextElement() const { return *text_; }

 private:
  CTextElement* text_;
  int fixedHeight_ = 0;  // kept when the text is shorter; 0 is none
};

}  // namespace zentor
