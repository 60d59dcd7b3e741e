// The hardware monitor's fan controller: its registers, and fans whose speeds follow the curves in them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace board {

enum class FanIndex : size_t { kCpu = 0, kChassis = 1 };

void InstallFanChip();

// At this temperature of the fan's sensor.
unsigned FanSpeedRpm(FanIndex fan, int celsius);

// The lowest duty, in percent, at which the fitted fan turns.
uint8_t FanStartPercent(FanIndex fan);

}  // namespace board
