// Judging and stepping a number by its question's limits, without ever overflowing.
#pragma once

#include "include/gui_value.h"

namespace zentor {

// Signed values are sign-extended to 64 bits.
class NumberLimits {
 public:
  NumberLimits(const GuiNumericLimits& limits, GuiValueType type)
      : limits_(limits), isSigned_(IsSignedType(type)) {}

  bool IsInRange(uint64_t value) const {
    return Widen(value) >= Widen(limits_.minimum) && Widen(value) <= Widen(limits_.maximum);
  }

  // A step that would pass the limit leaves the value as it is.
  uint64_t StepValue(uint64_t value, bool up) const {
    if (up) return Widen(value) + limits_.step <= Widen(limits_.maximum) ? value + limits_.step : value;
    return Widen(value) - limits_.step >= Widen(limits_.minimum) ? value - limits_.step : value;
  }

  // Down to the nearest whole number of steps above the minimum. The value is in range.
  uint64_t SnapToStep(uint64_t value) const {
    return limits_.step == 0 ? value : value - (value - limits_.minimum) % limits_.step;
  }

 private:
  __int128_t Widen(uint64_t value) const {
    return isSigned_ ? __int128_t{static_cast<int64_t>(value)} : __int128_t{value};
  }

  GuiNumericLimits limits_;
  bool isSigned_;
};

}  // namespace zentor
