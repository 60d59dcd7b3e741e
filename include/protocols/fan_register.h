// The board's access to the fan registers of its hardware monitor chip, and where those registers are.
#pragma once

#include "efi/types.h"

namespace zentor {

struct FanRegisterProtocol {
  static constexpr efi::Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  efi::Status(EFIAPI* Read)(uint8_t bank, uint8_t reg, uint8_t* value);
  efi::Status(EFIAPI* Write)(uint8_t bank, uint8_t reg, uint8_t value);
};

namespace fan_registers {

struct Register {
  uint8_t bank;
  uint8_t first;   // that of the CPU fan
  uint8_t stride;  // to that of the next fan

  constexpr uint8_t Of(size_t fan) const { return static_cast<uint8_t>(first + stride * fan); }
};

inline constexpr Register kUpdateStrobe{0, 0x0A, 0};
inline constexpr Register kEnable{0, 0x15, 1};
inline constexpr Register kControl{0, 0x60, 8};  // kAutomatic, or the temperature below which the fan stops
inline constexpr Register kStartCelsius{0, 0x61, 8};
inline constexpr Register kFullSpeedCelsius{0, 0x62, 8};
inline constexpr Register kStartDuty{0, 0x63, 8};
inline constexpr Register kSlope{0, 0x64, 8};
inline constexpr Register kHysteresis{0, 0x65, 8};
inline constexpr Register kMiddleCelsius{2, 0x10, 16};
inline constexpr Register kSlopeDelta{2, 0x11, 16};  // added to the slope above the middle temperature
inline constexpr Register kMiddleHysteresis{2, 0x13, 16};
inline constexpr Register kExtraVectorA{2, 0x15, 16};
inline constexpr Register kExtraVectorB{2, 0x19, 16};

inline constexpr uint8_t kAutomatic = 0x80;
inline constexpr uint8_t kOn = 0x80;  // of the strobe, the enable register and the slope delta

// Slopes are duty units per degree, in eighths.
inline constexpr uint8_t kMaxSlope = 0x7F;
inline constexpr int kSlopeUnit = 8;

}  // namespace fan_registers
}  // namespace zentor
