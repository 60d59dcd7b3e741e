// The sensors that the Monitor tab shows, in its order.
#pragma once

#include <cstdint>

namespace board {

enum class ReadingKind { kTemperature, kFanSpeed, kVoltage };

struct Reading {
  const char16_t* name;
  ReadingKind kind;
  uint32_t sensor;
};

inline constexpr Reading kReadings[] = {
    {u"CPU Temperature", ReadingKind::kTemperature, 2401},
    {u"Motherboard Temperature", ReadingKind::kTemperature, 2403},
    {u"CPU Fan Speed", ReadingKind::kFanSpeed, 2405},
    {u"Chassis Fan Speed", ReadingKind::kFanSpeed, 2407},
    {u"CPU Voltage", ReadingKind::kVoltage, 2409},
    {u"3.3 V Supply", ReadingKind::kVoltage, 2411},
    {u"5 V Supply", ReadingKind::kVoltage, 2413},
    {u"12 V Supply", ReadingKind::kVoltage, 2415},
};

}  // namespace board
