// Shows a number from 0 to 900 as a needle over a circular scale, and as text. It takes no input.
// The needle turns about the point (100, 100), so a gauge is laid out 200 x 200.
#pragma once

#include "gui/control.h"

namespace zentor {

class CDialGauge final : public CControl {
 public:
  explicit CDialGauge(CView* parent);

  void Paint(SkCanvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  void SetValueRecord(GuiValueRecord record) override;
  CView* GetContentView() override { return GetView(); }

  int GetNeedleAngle() const { return needle_->GetRotation(); }

 private:
  void PaintTick(SkCanvas& canvas, int angleFromStart) const;

  CView* needle_;
  CView* secondNeedle_;
  CTextElement* valueLabel_;
  GuiNumberDisplay display_ = GuiNumberDisplay::kSignedDecimal;
  int startAngle_ = 0;  // clockwise from three o'clock
  int endAngle_ = 0;
};

}  // namespace zentor
