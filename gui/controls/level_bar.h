// A bar whose length shows the bound number as a share of the maximum in its GuiLevelRange.
#pragma once

#include "gui/control.h"

namespace zentor {

class CLevelBar final : public CControl {
 public:
  explicit CLevelBar(CView* parent);

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  void SetState(DisplayState state) override;
  CView* GetContentView() override { return GetView(); }

 private:
  void ShowLevel();

  CView* bar_;
};

}  // namespace zentor
