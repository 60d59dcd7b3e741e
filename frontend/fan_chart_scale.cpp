#include "frontend/fan_chart_scale.h"

#include <cmath>

namespace zentor {
namespace {

constexpr int kPlotCelsius = 100;

int Rounded(float value) { return static_cast<int>(std::lround(value)); }
float Share(int value, int of, int per) { return static_cast<float>(value * of) / static_cast<float>(per); }

}  // namespace

FanChartCurve ScaleCurveToChart(const FanCurve& curve, FanPlotSize plot) {
  FanChartCurve chart;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    chart.x[i] = Rounded(Share(curve.celsius[i], plot.width, kPlotCelsius));
    chart.y[i] = Rounded(plot.height - Share(DutyToPercent(curve.duties[i]), plot.height, kFullPercent));
  }
  return chart;
}

FanCurve ScaleChartToCurve(const FanChartCurve& chart, FanPlotSize plot) {
  FanCurve curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.celsius[i] = Rounded(Share(chart.x[i], kPlotCelsius, plot.width));
    curve.duties[i] = PercentToDuty(Rounded(Share(plot.height - chart.y[i], kFullPercent, plot.height)));
  }
  return curve;
}

FanProfileBlock ScaleFanTableToChart(const FanCurveTable& table, FanPlotSize plot) {
  FanProfileBlock block;
  block.curveType = static_cast<uint32_t>(table.type);
  block.profile = table.profile;
  block.variant = static_cast<uint32_t>(table.variant);
  block.fanStopAvailable = table.fanStopAvailable;
  block.fanStop = table.fanStop;
  for (uint32_t profile = 0; profile < kFanProfileCount; ++profile) {
    block.curves[profile] = ScaleCurveToChart(table.CurveOf(FanProfile{profile}), plot);
  }
  return block;
}

}  // namespace zentor
