// PCI Root Bridge I/O, as far as reading any function's configuration space goes.
#pragma once

#include "efi/protocols/pci_io.h"

namespace efi {

struct PciRootBridgeIo {
  static constexpr Guid kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  static constexpr uint64_t Address(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
    return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
  }

  Handle parent;
  void* pollMemory;
  void* pollIo;
  void* memoryAccess[2];
  void* ioAccess[2];
  Status(EFIAPI* ReadConfig)(PciRootBridgeIo* self, PciIo::Width width, uint64_t address, size_t count,
                             void* buffer);
};

}  // namespace efi
