#include "board/fan_chip.h"

#include <algorithm>

#include "efi/handles.h"
#include "include/protocols/fan_register.h"

namespace board {
namespace {

using namespace zentor::fan_registers;

constexpr int kFullDuty = 255;
constexpr size_t kBankCount = 3;

struct FittedFan {
  unsigned fullSpeedRpm;
  uint8_t startPercent;
};
constexpr FittedFan kFans[] = {{.fullSpeedRpm = 2400, .startPercent = 14},
                               {.fullSpeedRpm = 1600, .startPercent = 18}};

struct ResetValue {
  Register reg;
  uint8_t value;
};
constexpr ResetValue kResetValues[] = {
    {kControl, kAutomatic}, {kStartCelsius, 25}, {kFullSpeedCelsius, 70}, {kStartDuty, 51}, {kSlope, 36}};

uint8_t gRegisters[kBankCount][256];

uint8_t& At(Register reg, size_t fan) { return gRegisters[reg.bank][reg.Of(fan)]; }

efi::Status EFIAPI Read(uint8_t bank, uint8_t reg, uint8_t* value) {
  if (bank >= kBankCount || !value) return EFI_INVALID_PARAMETER;
  *value = gRegisters[bank][reg];
  return EFI_SUCCESS;
}

efi::Status EFIAPI Write(uint8_t bank, uint8_t reg, uint8_t value) {
  if (bank >= kBankCount) return EFI_INVALID_PARAMETER;
  gRegisters[bank][reg] = value;
  return EFI_SUCCESS;
}

int DutyAt(size_t fan, int celsius) {
  if (At(kControl, fan) != kAutomatic && celsius < At(kControl, fan)) return 0;
  if (celsius >= At(kFullSpeedCelsius, fan)) return kFullDuty;

  const int slope = At(kSlope, fan) & kMaxSlope;
  int rise = slope * std::max(celsius - At(kStartCelsius, fan), 0);
  if (const uint8_t delta = At(kSlopeDelta, fan); delta & kOn) {
    const int secondSlope = (slope + delta) & kMaxSlope;
    rise += (secondSlope - slope) * std::max(celsius - At(kMiddleCelsius, fan), 0);
  }
  return std::clamp(At(kStartDuty, fan) + rise / kSlopeUnit, 0, kFullDuty);
}

zentor::FanRegisterProtocol gProtocol = {.reserved = {}, .Read = Read, .Write = Write};

}  // namespace

void InstallFanChip() {
  for (size_t fan = 0; fan < std::size(kFans); ++fan) {
    for (const auto& [reg, value] : kResetValues) At(reg, fan) = value;
  }
  IgnoreError(efi::Install(gProtocol));
}

unsigned FanSpeedRpm(FanIndex fan, int celsius) {
  const auto index = static_cast<size_t>(fan);
  const int duty = DutyAt(index, celsius);
  return duty * 100 < FanStartPercent(fan) * kFullDuty ? 0 : kFans[index].fullSpeedRpm * duty / kFullDuty;
}

uint8_t FanStartPercent(FanIndex fan) { return kFans[static_cast<size_t>(fan)].startPercent; }

}  // namespace board
