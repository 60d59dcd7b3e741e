// PCI I/O, as far as finding a controller and reading its configuration space go.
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
  void* writeConfig;
  void* memoryManagement[6];
  Status(EFIAPI* GetLocation)(PciIo* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
};

}  // namespace efi
