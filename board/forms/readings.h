// The sensors that the Monitor tab shows, in its order.
#pragma once

#include "include/protocols/board_info.h"

namespace board {

enum class ReadingKind { kTemperature, kFanSpeed, kVoltage };

struct Reading {
  const char16_t* name;
  ReadingKind kind;
  zentor::SensorId sensor;
};

inline constexpr Reading kReadings[] = {
    {u"CPU Temperature", ReadingKind::kTemperature, zentor::SensorId::kCpuTemperature},
    {u"Motherboard Temperature", ReadingKind::kTemperature, zentor::SensorId::kBoardTemperature},
    {u"CPU Fan Speed", ReadingKind::kFanSpeed, zentor::SensorId::kCpuFan},
    {u"Chassis Fan Speed", ReadingKind::kFanSpeed, zentor::SensorId::kChassisFan},
    {u"CPU Voltage", ReadingKind::kVoltage, zentor::SensorId::kCoreVoltage},
    {u"3.3 V Supply", ReadingKind::kVoltage, zentor::SensorId::kRail3Voltage},
    {u"5 V Supply", ReadingKind::kVoltage, zentor::SensorId::kRail5Voltage},
    {u"12 V Supply", ReadingKind::kVoltage, zentor::SensorId::kRail12Voltage},
};

}  // namespace board
