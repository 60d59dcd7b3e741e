#include "platform/board/fan_programming.h"

#include <algorithm>
#include <optional>

#include "efi/handles.h"
#include "include/protocols/fan_register.h"

namespace zentor {
namespace {

using namespace fan_registers;

class FanChannel {
 public:
  FanChannel(const FanRegisterProtocol& chip, size_t fan) : chip_(chip), fan_(fan) {}

  std::optional<uint8_t> Read(Register reg) const {
    uint8_t value = 0;
    if (Failed(chip_.Read(reg.bank, reg.Of(fan_), &value))) return std::nullopt;
    return value;
  }

  // The register's other bits are kept; when it cannot be read they are not known, and it is left alone.
  void Change(Register reg, uint8_t keep, uint8_t add) const {
    if (const auto value = Read(reg)) Write(reg, (*value & keep) | add);
  }

  // A temperature that an offset has made negative must not wrap into a high one.
  void Write(Register reg, int value) const {
    IgnoreError(chip_.Write(reg.bank, reg.Of(fan_), static_cast<uint8_t>(std::clamp(value, 0, UINT8_MAX))));
  }

 private:
  const FanRegisterProtocol& chip_;
  size_t fan_;
};

int SlopeBetween(const FanCurve& curve, size_t from, size_t to) {
  return EncodeFanSlope(curve.duties[to] - curve.duties[from], curve.celsius[to] - curve.celsius[from]);
}

void WriteRange(const FanChannel& fan, int startCelsius, int fullSpeedCelsius, int startDuty) {
  fan.Write(kStartCelsius, startCelsius);
  fan.Write(kFullSpeedCelsius, fullSpeedCelsius);
  fan.Write(kStartDuty, startDuty);
}

void WriteSecondSlope(const FanChannel& fan, int middleCelsius, int delta) {
  fan.Write(kMiddleCelsius, middleCelsius);
  fan.Write(kMiddleHysteresis, 0);
  fan.Write(kSlopeDelta, static_cast<uint8_t>(delta) | kOn);
}

void Finish(const FanChannel& fan) {
  fan.Write(kExtraVectorA, 0);
  fan.Write(kExtraVectorB, 0);
  fan.Change(kEnable, UINT8_MAX, kOn);
  // Once raised, the strobe is lowered again even when the second read fails.
  if (const auto strobe = fan.Read(kUpdateStrobe)) {
    fan.Write(kUpdateStrobe, *strobe | kOn);
    fan.Write(kUpdateStrobe, fan.Read(kUpdateStrobe).value_or(*strobe) & ~kOn);
  }
}

void ProgramOneSlope(const FanChannel& fan, const FanCurve& curve) {
  const auto& [celsius, duties] = curve;
  fan.Write(kControl, kAutomatic);
  WriteRange(fan, celsius[0], celsius[1], duties[0]);
  fan.Write(kSlope, EncodeFanSlope(kFullDuty - duties[0], celsius[1] - celsius[0]));
  fan.Write(kHysteresis, 0);
  fan.Write(kSlopeDelta, 0);
  Finish(fan);
}

void ProgramTwoSlopes(const FanChannel& fan, const FanCurve& curve) {
  const auto& [celsius, duties] = curve;
  const int first = SlopeBetween(curve, 0, 1);
  const int second = EncodeFanSlope(kFullDuty - duties[1], celsius[2] - celsius[1]);
  fan.Write(kSlopeDelta, 0);
  fan.Write(kControl, kAutomatic);
  WriteRange(fan, celsius[0], celsius[2], duties[0]);
  fan.Write(kSlope, first);
  fan.Write(kHysteresis, 0);
  WriteSecondSlope(fan, celsius[1], second - first);
  Finish(fan);
}

void ProgramManual(const FanChannel& fan, const FanCurve& curve, bool fanStop) {
  const auto& [celsius, duties] = curve;
  int first = SlopeBetween(curve, 1, 2);
  int second = SlopeBetween(curve, 2, 3);
  // A curve that flattens becomes a straight line from its first point to its last.
  if (first > second && celsius[3] > celsius[1]) first = second = SlopeBetween(curve, 1, 3);

  fan.Write(kSlopeDelta, 0);
  WriteRange(fan, celsius[1], celsius[3], duties[1]);
  // Its top bit is not the slope's; unknown, it is cleared as the other methods clear it.
  fan.Write(kSlope, (fan.Read(kSlope).value_or(0) & ~kMaxSlope) | first);
  WriteSecondSlope(fan, celsius[2], second - first);
  Finish(fan);
  fan.Write(kControl, fanStop ? celsius[1] : kAutomatic);
}

void ProgramFullSpeed(const FanChannel& fan) {
  fan.Write(kControl, kAutomatic);
  fan.Write(kStartDuty, kFullDuty);
  fan.Write(kSlopeDelta, 0);
  Finish(fan);
}

}  // namespace

int EncodeFanSlope(int dutyRise, int celsiusSpan) {
  if (celsiusSpan <= 0) return kMaxSlope;
  return std::clamp<int>(dutyRise * kSlopeUnit / celsiusSpan, 0, kMaxSlope);
}

void ProgramFanCurve(const FanCurveTable& table, FanProfile profile) {
  const auto* chip = efi::Locate<FanRegisterProtocol>();
  if (!chip) return;
  const FanChannel fan(*chip, FanIndexOf(table.type));
  if (profile == FanProfile::kManual) return ProgramManual(fan, table.manual, table.fanStop);
  if (profile == FanProfile::kFullSpeed) return ProgramFullSpeed(fan);
  if (table.variant == FanVariant::kA) return ProgramTwoSlopes(fan, table.CurveOf(profile));
  ProgramOneSlope(fan, table.CurveOf(profile));
}

}  // namespace zentor
