// What the board's other drivers tell the POST flow about this boot: whether the last one failed,
// and whether the start-up password is due.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct BoardFailureStateProtocol {
  static constexpr efi::Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;

  uint8_t revision;
  uint8_t lastBootFailed;
  uint8_t settingsLost;
  void(EFIAPI* Notify)(BoardFailureStateProtocol* self);
};

struct BoardFailurePromptProtocol {
  static constexpr efi::Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;
  static constexpr uint64_t kEnterSetup = 0x88000001;

  efi::Status(EFIAPI* Prepare)(BoardFailureStateProtocol* state);
  // Asks for setup either by returning kEnterSetup or by setting `enterSetup` to 1.
  uint64_t(EFIAPI* Prompt)(uint8_t* enterSetup);
};

struct PlatformStatusProtocol {
  static constexpr efi::Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t skipBootPassword;
  uint8_t reserved[68];
  uint8_t forceBootPassword;
};
static_assert(sizeof(PlatformStatusProtocol) == 70);

}  // namespace zentor
