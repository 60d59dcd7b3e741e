// The kind of device whose icon stands beside a boot option.
#pragma once

#include "include/boot_options.h"

namespace zentor {

enum class BootDeviceClass { kFloppy = 1, kDisk = 2, kCdRom = 3, kUsb = 5 };

inline BootDeviceClass BootOptionDeviceClass(const BootOptionRecord& option) {
  if (!option.IsLegacy()) {
    const auto nodes = option.path.Nodes();
    const bool cdRom = !nodes.empty() && nodes.front().kind == efi::NodeKind::kCdRom;
    return cdRom ? BootDeviceClass::kCdRom : BootDeviceClass::kDisk;
  }
  switch (option.LegacyType()) {
    case BbsDeviceType::kFloppy: return BootDeviceClass::kFloppy;
    case BbsDeviceType::kCdRom: return BootDeviceClass::kCdRom;
    case BbsDeviceType::kUsb: return BootDeviceClass::kUsb;
    default: return BootDeviceClass::kDisk;
  }
}

}  // namespace zentor
