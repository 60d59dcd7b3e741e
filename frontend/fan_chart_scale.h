// Conversions between fan curves, in degrees and duties, and the pixels of a chart's plot.
// Duties pass through whole percentages, so one may come back a unit or two off.
#pragma once

#include "platform/board/fan_curve.h"

namespace zentor {

// The pixels of 100 degrees and of full duty.
struct FanPlotSize {
  int width;
  int height;
};

FanChartCurve ScaleCurveToChart(const FanCurve& curve, FanPlotSize plot);
FanCurve ScaleChartToCurve(const FanChartCurve& chart, FanPlotSize plot);
FanProfileBlock ScaleFanTableToChart(const FanCurveTable& table, FanPlotSize plot);

}  // namespace zentor
