// Fan curves, and the table of them that the board keeps for each of its two fan channels.
#pragma once

#include <array>
#include <cstdint>

#include "include/fan_profile_block.h"

namespace zentor {

enum class FanCurveType : uint32_t { kCpu = 14, kChassis = 15 };

// The kind of fan that is fitted. The CPU fan offers no choice, and counts as variant A once it is set.
enum class FanVariant : uint32_t { kA = 0, kB = 1, kNoChoice = 2 };

inline constexpr int kFullDuty = 255;
inline constexpr int kFullPercent = 100;
inline constexpr int kMaxManualCelsius = 75;

constexpr int PercentToDuty(int percent) { return (percent * kFullDuty + kFullPercent / 2) / kFullPercent; }
constexpr int DutyToPercent(int duty) { return (2 * duty * kFullPercent + kFullDuty) / (2 * kFullDuty); }

using FanPoints = std::array<int32_t, kFanCurvePoints>;

struct FanCurve {
  FanPoints celsius{};
  FanPoints duties{};

  bool operator==(const FanCurve&) const = default;
};

// Other drivers read the current tables, so the layout is fixed.
struct FanCurveTable {
  FanCurveType type{};
  FanProfile profile{};
  FanVariant variant{};  // also the way it is programmed: with two slopes for variant A, else with one
  bool fanStopAvailable = false;
  bool fanStop = false;
  uint16_t reserved = 0;
  FanCurve standard;
  FanCurve turbo;   // the standard one at lower temperatures
  FanCurve silent;  // and at higher ones
  FanCurve fullSpeed;
  FanCurve manual;
  int32_t manualStartCelsius = 0;
  int32_t minimumDuty = 0;

  constexpr const FanCurve& CurveOf(FanProfile which) const {
    switch (which) {
      case FanProfile::kSilent: return silent;
      case FanProfile::kTurbo: return turbo;
      case FanProfile::kManual: return manual;
      case FanProfile::kFullSpeed: return fullSpeed;
      default: return standard;
    }
  }
};
static_assert(sizeof(FanCurveTable) == 224);

constexpr size_t FanIndexOf(FanCurveType type) { return type == FanCurveType::kCpu ? 0 : 1; }

}  // namespace zentor
