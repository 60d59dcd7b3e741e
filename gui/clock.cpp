#include "gui/clock.h"

#include <algorithm>

#include "efi/tables.h"
#include "include/hardware.h"

namespace zentor {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr size_t kCalibrationMicroseconds = 1000;
// Being interrupted, or descheduled by a hypervisor, only ever lengthens a measurement.
constexpr int kCalibrationRounds = 3;

uint64_t MeasureTicksPerSecond() {
  uint64_t shortest = UINT64_MAX;
  for (int round = 0; round < kCalibrationRounds; ++round) {
    const uint64_t start = GetHardware().ReadTimeStampCounter();
    IgnoreError(gBS->Stall(kCalibrationMicroseconds));
    shortest = std::min(shortest, GetHardware().ReadTimeStampCounter() - start);
  }
  return std::max<uint64_t>(shortest, 1) * (1'000'000 / kCalibrationMicroseconds);
}

}  // namespace

uint64_t TscToMilliseconds(uint64_t counter) {
  static const uint64_t frequency = MeasureTicksPerSecond();
  // Whole seconds apart, so that the product stays within 64 bits.
  return counter / frequency * kMillisecondsPerSecond +
         counter % frequency * kMillisecondsPerSecond / frequency;
}

uint64_t GuiMilliseconds() { return TscToMilliseconds(GetHardware().ReadTimeStampCounter()); }

}  // namespace zentor
