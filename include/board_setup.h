// The bytes of the board's "Setup" variable that this driver acts on. The variable belongs to the
// board's forms and may be missing or short, so every access is bounded.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "include/setup_variables.h"

namespace zentor {

enum class SetupByte : size_t {
  kFastBoot = 4,
  kFastBootAfterFailure = 5,
  kTpmEnable = 40,
  kHideSataPorts = 249,
  kPostDelay = 362,
  kWaitOnError = 363,
  kCsmChoice = 434,
  kCsmState = 435,
  kLaunchPolicies = 440,  // Five bytes.
  kNetworkLaunchPolicy = 441,
  kStartInEasyMode = 448,
  kTuningProfile = 449,
  kHideTooltips = 450,
};

// 0 for a byte that `setup` lacks.
inline uint8_t ReadSetupByte(ByteSpan setup, SetupByte which) {
  const auto offset = static_cast<size_t>(which);
  return offset < setup.size() ? static_cast<uint8_t>(setup[offset]) : 0;
}

// False, with nothing written, for a byte that `setup` lacks.
inline bool WriteSetupByte(MutableByteSpan setup, SetupByte which, uint8_t value) {
  const auto offset = static_cast<size_t>(which);
  if (offset < setup.size()) setup[offset] = std::byte{value};
  return offset < setup.size();
}

// The value in NVRAM; empty both when there is none and when it cannot be read. For reading one of its
// bytes where a byte of 0 is a safe answer: nothing derived from it may be written.
inline Bytes ReadStoredBoardSetup() {
  return efi::ReadStored(variables::kBoardSetup).OrWhenAbsent({}).value_or(Bytes());
}

}  // namespace zentor
