// The board's own registers, and the block in which other drivers ask for a reset.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

enum class PlatformRegister : uint32_t { kCpuTemperatureOffset = 0x8290, kProcessorType = 0x83B0 };

struct PlatformRegisterProtocol {
  static constexpr efi::Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* reserved0;
  efi::Status(EFIAPI* Read)(PlatformRegisterProtocol* self, PlatformRegister number, uint8_t* value);
  void* reserved2[2];
  efi::Status(EFIAPI* GetVersion)(PlatformRegisterProtocol* self, uint64_t* version);
};

struct ResetRequestProtocol {
  static constexpr efi::Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t pending;
  uint8_t resetType;
};

}  // namespace zentor
