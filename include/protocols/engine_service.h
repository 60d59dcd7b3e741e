// The two small protocols that the engine offers other drivers during POST.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct EngineServiceProtocol {
  static constexpr efi::Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Polls the POST hot keys. EFI_NOT_READY while none has asked for setup or a boot flow.
  efi::Status(EFIAPI* GetPostKeyState)(bool* setupRequested, uint32_t* bootFlow);
  void(EFIAPI* ClosePostTimer)();
  void(EFIAPI* FreezeHddSecurity)();
};

struct LogoProtocol {
  static constexpr efi::Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  // Tells the operating system that the boot logo is no longer on the screen.
  efi::Status(EFIAPI* InvalidateBootLogo)();
};

}  // namespace zentor
