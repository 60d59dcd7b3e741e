// Protocols of platform drivers that want to be told when keys are polled, setup opens or a boot starts.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

// Signalled once a console input exists and a POST screen is up.
inline constexpr efi::Guid kConsoleReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

struct KeyPollProtocol {
  static constexpr efi::Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* reserved;
  efi::Status(EFIAPI* Poll)(KeyPollProtocol* self, uint64_t flags);
};

struct BootNoticeProtocol {
  static constexpr efi::Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* BeforeBoot)();
  void(EFIAPI* AfterBoot)();
};

struct OsBootManagerRequest {
  uint8_t wanted;
  char16_t folder[64];  // Of the system's files, under \EFI.
};

struct SetupNoticeProtocol {
  static constexpr efi::Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void* reserved;
  void(EFIAPI* SetupEntered)();
  efi::Boolean(EFIAPI* MayStartOsBootManager)();
  void(EFIAPI* GetOsBootManagerRequest)(OsBootManagerRequest* request);
};

}  // namespace zentor
