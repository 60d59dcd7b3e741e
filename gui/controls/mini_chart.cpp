#include "gui/controls/mini_chart.h"

#include <SkPath.h>

#include "data/image_ids.h"
#include "gui/canvas.h"
#include "gui/image_cache.h"

namespace zentor {
namespace {

constexpr Argb kHistoryLineColor = 0x77FFFFFF;
constexpr float kHistoryLineWidth = 1;
constexpr float kCurveWidth = 2;

void DrawPolyline(SkCanvas& canvas, std::span<const SkPoint> points, Argb color, float width) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(color);
  paint.setStrokeWidth(width);
  paint.setStrokeCap(SkPaint::kRound_Cap);
  canvas.drawPoints(SkCanvas::kPolygon_PointMode, points.size(), points.data(), paint);
}

SkPoint Point(int x, int y) { return SkPoint::Make(x, y); }

}  // namespace

void CMiniChart::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_WIDTH && value.Int() > 0) samples_.assign(value.Int(), 0);
    if (id == GUI_PROP_FAN_PROFILE && value.FanProfile()) block_ = *value.FanProfile();
    if (id == GUI_PROP_CHART_SETTINGS && value.ChartSettings()) settings_ = *value.ChartSettings();
    if (id == GUI_PROP_CHART_INSET_X) insetX_ = value.Int();
    if (id == GUI_PROP_CHART_INSET_Y) insetY_ = value.Int();
    if (id == GUI_PROP_CURVE_COLOR) curveColor_ = value.Color();
  }
  historyFill_ = CImageCache::GetInstance().GetByImageId(style.image.normal.package, ImageId::kChartFill);
  GetView()->SetShowImage(true);
}

void CMiniChart::SetProfileBlock(const FanProfileBlock& block) {
  block_ = block;
  GetView()->RequestRedraw();
}

void CMiniChart::AddSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  GetView()->RequestRedraw();
}

void CMiniChart::Paint(SkCanvas& canvas) {
  CControl::Paint(canvas);
  settings_.kind == MiniChartSettings::Kind::kFanCurve ? PaintCurve(canvas) : PaintHistory(canvas);
}

void CMiniChart::PaintCurve(SkCanvas& canvas) const {
  const FanChartCurve* chosen = block_.CurveOf(block_.profile);
  if (!chosen) return;
  FanChartCurve curve = *chosen;
  // The user cannot move a manual curve's first point; the fan starts at the second one's duty.
  if (block_.profile == FanProfile::kManual) curve.y[0] = curve.y[1];

  std::vector<SkPoint> points = {Point(insetX_, GetInnerView()->GetHeight() - insetY_),
                                 Point(insetX_, curve.y.front() + insetY_)};
  for (size_t i = 0; i < kFanCurvePoints; ++i)
    points.push_back(Point(curve.x[i] + insetX_, curve.y[i] + insetY_));
  points.push_back(Point(GetView()->GetWidth() - insetX_, curve.y.back() + insetY_));
  DrawPolyline(canvas, points, curveColor_, kCurveWidth);
}

void CMiniChart::PaintHistory(SkCanvas& canvas) const {
  if (settings_.fullScale == 0 || samples_.empty()) return;
  const int height = GetView()->GetHeight();
  std::vector<SkPoint> points;
  for (const uint16_t sample : samples_) {
    points.push_back(Point(static_cast<int>(points.size()), height - height * sample / settings_.fullScale));
  }

  SkPath area;
  area.moveTo(0, height);
  for (const SkPoint& point : points) area.lineTo(point);
  area.lineTo(points.back().x(), height);
  area.close();
  {
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.clipPath(area);
    DrawImage(canvas, historyFill_, GuiRect::At(0, 0, GetView()->GetWidth(), height));
  }
  DrawPolyline(canvas, points, kHistoryLineColor, kHistoryLineWidth);
}

}  // namespace zentor
