/*
 * Draws the fan curve and keeps three things in step: the profile block, the mode and the
 * positions of the child points. SetMode picks the curve and decides which points can be seen,
 * while the layout holds a dragged point to its limits. In the manual profile the saved curve from
 * the block is drawn first and the live one, read from the children, over it. Dragging changes
 * only the children until SavePoints copies them into the block.
 */
#include "gui/containers/fan_curve_container.h"

#include <algorithm>
#include <vector>

#include "gui/canvas.h"
#include "gui/containers/fan_curve_layout.h"

namespace zentor {
namespace {

constexpr Argb kPresetColor = 0xFFF2B700;
constexpr Argb kSavedColor = 0xFFCCCCCC;
constexpr Argb kLiveColor = 0xFFFF0000;
constexpr float kStrokeWidth = 2;

}  // namespace

CFanCurveContainer::CFanCurveContainer(CView* parent) : CBodyContainer(parent) {
  const auto layout = MakeRef<CFanCurveLayout>();
  // A plain pointer that owns nothing: the body must keep its layout for as long as this is used.
  layout_ = layout.get();
  GetBody()->SetLayout(layout);
}

void CFanCurveContainer::ApplyProperties(LayoutProperties properties) {
  CBodyContainer::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_FAN_PROFILE && value.FanProfile()) SetProfileBlock(*value.FanProfile());
    if (id == GUI_PROP_CHART_INSET_X) originX_ = value.Int();
    if (id == GUI_PROP_CHART_INSET_Y) originY_ = value.Int();
  }
}

void CFanCurveContainer::SetProfileBlock(const FanProfileBlock& block) {
  block_ = block;
  fanStop = block.fanStop;
  variant = block.variant;
  curveType = block.curveType;
  GetView()->RequestRedraw();
}

void CFanCurveContainer::SetMode(FanProfile mode) {
  mode_ = mode;
  layout_->dragEnabled = mode == FanProfile::kManual;
  const auto points = layout_->GetPoints();
  for (CView* point : points) {
    // The outer points stay hidden even in the manual profile. The layout takes hidden outer
    // points as fixed limits for the duty of the inner ones.
    point->SetVisible(layout_->dragEnabled && point != points.front() && point != points.back());
  }
  GetView()->RequestRedraw();
}

FanChartCurve CFanCurveContainer::GetPoints() const {
  FanChartCurve curve;
  const auto points = layout_->GetPoints();
  // The smaller count bounds the loop, so it is harmless to call this before all the points have
  // been added.
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
    curve.x[i] = points[i]->GetX();
    curve.y[i] = points[i]->GetY();
  }
  return curve;
}

void CFanCurveContainer::SetPoints(const FanChartCurve& curve) {
  const auto points = layout_->GetPoints();
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
    points[i]->SetPosition(curve.x[i], curve.y[i]);
  }
}

void CFanCurveContainer::SavePoints() {
  block_.ManualCurve() = GetPoints();
  block_.fanStop = fanStop;
  block_.variant = variant;
  // In another profile the points are still stored, but unsaved manual changes stay marked as
  // such.
  if (mode_ == FanProfile::kManual) changed = false;
  GetView()->RequestRedraw();
}

void CFanCurveContainer::RestorePoints() {
  if (mode_ != FanProfile::kManual) return;
  SetPoints(block_.ManualCurve());
  // Reads the restored positions back into the block and clears `changed`, which works because the
  // mode was checked above.
  SavePoints();
}

void CFanCurveContainer::OnPointerUp(const PointerEvent&) {
  layout_->EndDrag(GetBody());
  GetView()->RequestRedraw();
  // Set before the event is fired, so that a listener already sees the new state.
  changed = true;
  if (IsBound()) FireEvent(CTRL_EVENT_ACTIVATE);
}

void CFanCurveContainer::Paint(SkCanvas& canvas) {
  CBodyContainer::Paint(canvas);
  const FanChartCurve* curve = block_.CurveOf(mode_);
  if (!curve || layout_->GetPoints().empty()) return;
  if (mode_ == FanProfile::kManual) {
    DrawCurve(canvas, *curve, kSavedColor);
    DrawCurve(canvas, GetPoints(), kLiveColor);
  } else {
    DrawCurve(canvas, *curve, kPresetColor);
  }
}

// From the bottom-left corner through the points to the right edge. A manual curve leaves out point 0.
void CFanCurveContainer::DrawCurve(SkCanvas& canvas, const FanChartCurve& curve, Argb color) const {
  const bool manual = mode_ == FanProfile::kManual;
  const size_t first = manual ? 1 : 0;
  // The inset is taken off twice because lineTo adds it back once. With a height of 300 and an
  // inset of 20, bottom is 260 and is drawn at 280, which leaves 20 free below.
  const int bottom = GetInnerView()->GetHeight() - 2 * originY_;

  std::vector<SkPoint> line;
  const auto lineTo = [&](int x, int y) { line.push_back(SkPoint::Make(x + originX_, y + originY_)); };
  lineTo(0, bottom);
  // With the fan stopped, the line follows the bottom to the first inner point and rises straight
  // up there. Otherwise it rises at the left edge and runs level to that point.
  if (manual && fanStop) {
    lineTo(curve.x[first], bottom);
  } else {
    lineTo(0, curve.y[first]);
  }
  for (size_t i = first; i < kFanCurvePoints; ++i) lineTo(curve.x[i], curve.y[i]);
  lineTo(GetView()->GetWidth() - 2 * originX_, curve.y.back());

  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setStrokeWidth(kStrokeWidth);
  paint.setColor(color);
  // Polygon mode joins successive points but does not close the shape, so no line runs back from
  // the right edge to the corner.
  canvas.drawPoints(SkCanvas::kPolygon_PointMode, line.size(), line.data(), paint);
}

}  // namespace zentor
