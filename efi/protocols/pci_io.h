// PCI I/O, as far as reading a controller's configuration space goes.
#pragma once

#include "efi/types.h"

namespace efi {

struct PciIo {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;
  enum class Width : uint32_t { k8, k16, k32 };
  void* pollMemory;
  void* pollIo;
  void* memoryAccess[2];
  void* ioAccess[2];
  Status(EFIAPI* ReadConfig)(PciIo* self, Width width, uint32_t offset, size_t count, void* buffer);
};

}  // namespace efi
