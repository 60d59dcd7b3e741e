// Turns a fan curve into the start points and slopes of the hardware monitor's registers.
#pragma once

#include "platform/board/fan_curve.h"

namespace zentor {

// Programs the fan that the table belongs to. Does nothing on a board without the fan register protocol.
void ProgramFanCurve(const FanCurveTable& table, FanProfile profile);

// A rise in duty over a span of degrees, in eighths. One too steep for the register gives its maximum.
int EncodeFanSlope(int dutyRise, int celsiusSpan);

}  // namespace zentor
