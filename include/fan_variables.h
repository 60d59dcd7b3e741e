// The variables in which the board keeps its fans' settings, curves and calibration.
#pragma once

#include <array>
#include <cstdint>

#include "include/setup_variables.h"

namespace zentor {

inline constexpr size_t kFanChannelCount = 2;  // the CPU fan, then the chassis fans
inline constexpr size_t kFanVariantCount = 2;  // PWM fans (A), then DC fans (B)

template <typename T>
using PerFanChannel = std::array<T, kFanChannelCount>;
template <typename T>
using PerFanVariant = std::array<T, kFanVariantCount>;

namespace variables {

inline constexpr VariableName kFanSettings{u"Ventrix", kBoardGuid};
inline constexpr VariableName kFanCurveConfig{u"VentrixConfig", kBoardGuid};
inline constexpr VariableName kFanCalibrationData{u"FanCalibrateData",
                                                  "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid};
inline constexpr VariableName kFanCalibrationFlags{u"FanCalibrateFlag", kBoardGuid};
inline constexpr VariableName kFanDetection{u"SetupHWMFeatures", kBoardGuid};

}  // namespace variables

enum class FanControlMode : uint8_t { kFullSpeed = 0, kDetectType = 1, kVariantB = 2, kVariantA = 3 };

// The manual curve has three points, from the coolest (1) to the hottest (3), which both variants share.
struct FanChannelSettings {
  FanControlMode mode = FanControlMode::kDetectType;
  uint8_t profile = 0;  // a FanProfile; full speed is a mode
  uint8_t reserved[2] = {};
  uint8_t lowerLimitCode = 1;  // (code + 1) x 100 RPM; 0 is no limit
  uint8_t point3Celsius = 70;
  uint8_t point3Percent = 100;
  PerFanVariant<uint8_t> point2Celsius = {50, 50};
  PerFanVariant<uint8_t> point2Percent = {45, 75};
  PerFanVariant<uint8_t> point1Celsius = {30, 30};
  PerFanVariant<uint8_t> point1Percent = {25, 60};
  uint8_t fanStop = 0;  // chassis DC fans only: they stand still below point 1
  uint8_t unused[2] = {};
};
using FanSettings = PerFanChannel<FanChannelSettings>;
static_assert(sizeof(FanSettings) == 36);
inline constexpr FanSettings kDefaultFanSettings{};

struct FanCurveConfig {
  using Temperatures = std::array<uint8_t, 5>;
  struct Curve {
    Temperatures celsius;
    std::array<uint8_t, 4> duties;  // of 255; the fifth point is at full duty
  };

  PerFanChannel<PerFanVariant<Curve>> standard;
  PerFanVariant<Temperatures> decrements;  // from the standard temperatures, for a cooler machine
  PerFanVariant<Temperatures> increments;  // and for a quieter one
};
static_assert(sizeof(FanCurveConfig) == 56);

inline constexpr FanCurveConfig kDefaultFanCurveConfig = {
    .standard =
        {{{{{{25, 60, 70, 75, 80}, {51, 204, 255, 255}}, {{30, 70, 75, 80, 85}, {153, 255, 255, 255}}}},
          {{{{35, 55, 70, 75, 80}, {51, 128, 255, 255}}, {{40, 70, 75, 80, 85}, {153, 255, 255, 255}}}}}},
    .decrements = {{{10, 15, 15, 10, 10}, {10, 15, 15, 10, 10}}},
    .increments = {{{15, 10, 8, 8, 8}, {15, 8, 8, 8, 8}}},
};

// "FanCalibrateData" is the lowest duty, in percent, at which each fan turns; this says for which variant.
enum class FanCalibration : uint32_t { kNone = 0, kVariantB = 1, kVariantA = 2 };

struct FanDetection {
  struct Channel {
    uint8_t type;
    uint8_t reserved;
  };
  static constexpr uint8_t kVariantBType = 1;

  PerFanChannel<Channel> channels;
  uint8_t reserved[3];
};
static_assert(sizeof(FanDetection) == 7);

// Installed, without an interface, to ask the board to tune all its fans.
inline constexpr efi::Guid kOptimizeFansGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

}  // namespace zentor
