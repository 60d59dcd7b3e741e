// The protocol of the platform driver that keeps packages of image files (PNG, BMP or JPEG).
// Its members take no interface argument. The bytes stay the driver's, valid while the package is open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct ImageResourceProtocol {
  static constexpr efi::Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  efi::Status(EFIAPI* GetImage)(const efi::Guid* package, uint16_t id, const void** data, size_t* size);
  efi::Status(EFIAPI* GetGroupImage)(const efi::Guid* package, uint16_t id, uint16_t group, uint16_t index,
                                     const void** data, size_t* size);
  void* unused2[14];
  efi::Status(EFIAPI* OpenPackage)(const efi::Guid* package);
  void* unused17;
  efi::Status(EFIAPI* ClosePackage)(const efi::Guid* package);
};
static_assert(offsetof(ImageResourceProtocol, ClosePackage) == 18 * sizeof(void*));

}  // namespace zentor
