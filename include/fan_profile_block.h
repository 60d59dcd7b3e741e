// A fan's curves in the pixel coordinates of a chart, as the front end hands them to the fan-curve
// editor and to the mini chart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zentor {

enum class FanProfile : uint32_t { kStandard = 0, kSilent = 1, kTurbo = 2, kManual = 3, kFullSpeed = 4 };

inline constexpr size_t kFanCurvePoints = 5;
inline constexpr size_t kFanProfileCount = 5;

// x grows with the temperature; y grows downwards, so full duty is at 0.
struct FanChartCurve {
  std::array<int, kFanCurvePoints> x{};
  std::array<int, kFanCurvePoints> y{};

  bool operator==(const FanChartCurve&) const = default;
};

struct FanProfileBlock {
  uint32_t curveType = 0;  // Which fan this is; only the front end reads it.
  FanProfile profile = FanProfile::kStandard;
  uint32_t variant = 0;  // Which kind of fan is fitted; only the front end reads it.
  bool fanStopAvailable = false;
  bool fanStop = false;                                // The fan stands still below the manual curve.
  std::array<FanChartCurve, kFanProfileCount> curves;  // Indexed by profile.

  // Null for a value that names no profile.
  const FanChartCurve* CurveOf(FanProfile which) const {
    const auto index = static_cast<size_t>(which);
    return index < curves.size() ? &curves[index] : nullptr;
  }
  FanChartCurve& ManualCurve() { return curves[static_cast<size_t>(FanProfile::kManual)]; }
};

}  // namespace zentor
