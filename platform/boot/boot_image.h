// From a boot option's device path to a loaded image: short-form paths, a second try after repairing the
// controller, and the default file of removable media.
#pragma once

#include "base/bytes.h"
#include "efi/device_path.h"

namespace zentor {

inline constexpr char16_t kRemovableMediaFile[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

// The data of a hard-drive node.
struct [[gnu::packed]] HardDriveNode {
  uint32_t partitionNumber;
  uint64_t start;
  uint64_t size;
  Guid signature;  // An MBR's takes the first four bytes.
  uint8_t mbrType;
  uint8_t signatureType;
};
static_assert(sizeof(HardDriveNode) == 38);

// The full path for one that starts at a partition; invalid when no disk has that partition.
efi::DevicePath ExpandHardDrivePath(const efi::DevicePath& shortPath);

// The first bootable volume on a USB device that a class or WWID node describes, or null.
efi::Handle FindUsbShortFormVolume(const efi::DevicePath& path);

// Tells the user when the image is refused.
Status LoadBootImage(const efi::DevicePath& path, efi::Handle& image);

}  // namespace zentor
