// The fan-curve editor: duty over temperature. It draws the curve of a preset or, in the manual profile,
// a curve through its five children, of which the user can drag the inner three.
#pragma once

#include "gui/containers/container.h"
#include "include/fan_profile_block.h"

namespace zentor {

class CFanCurveLayout;

class CFanCurveContainer final : public CBodyContainer {
 public:
  explicit CFanCurveContainer(CView* parent);

  // Shows the inner points in the manual profile, and none in the others.
  void SetMode(FanProfile mode);
  FanProfile GetMode() const { return mode_; }

  // Also sets `fanStop`, `variant` and `curveType`. The points stay where they are.
  void SetProfileBlock(const FanProfileBlock& block);
  const FanProfileBlock& GetProfileBlock() const { return block_; }

  FanChartCurve GetPoints() const;
  void SetPoints(const FanChartCurve& curve);
  // To and from the block's manual curve. Nothing is restored in another profile.
  void SavePoints();
  void RestorePoints();

  void ApplyProperties(LayoutProperties properties) override;
  void Paint(SkCanvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction) override { return false; }
  void OnNotify(Notification code) override { PassUp(code); }

  bool fanStop = false;  // the manual curve runs along the bottom up to its first inner point
  bool changed = false;  // set by a release over the graph, cleared when the manual points are saved
  uint32_t variant = 0;
  uint32_t curveType = 0;

 private:
  void DrawCurve(SkCanvas& canvas, const FanChartCurve& curve, Argb color) const;

  CFanCurveLayout* layout_;
  FanProfileBlock block_;
  FanProfile mode_ = FanProfile::kManual;
  int originX_ = 0;
  int originY_ = 0;
};

}  // namespace zentor
