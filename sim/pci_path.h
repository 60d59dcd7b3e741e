// The device path of a simulated function on the root PCI bus.
#pragma once

#include "base/byte_writer.h"
#include "efi/device_path.h"

namespace sim {

inline efi::DevicePath PciPath(uint8_t device, uint8_t function) {
  constexpr uint32_t kPciRootBridge = 0x0A0341D0;
  return efi::DevicePath()
      .Append(efi::NodeKind::kAcpi, zentor::ByteWriter().U32(kPciRootBridge).U32(0).bytes())
      .Append(efi::NodeKind::kPci, zentor::ByteWriter().U8(function).U8(device).bytes());
}

}  // namespace sim
