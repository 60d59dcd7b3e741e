// What a boot option's name says about the disk behind it: its size, its model and the port it is on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "efi/device_path.h"

namespace zentor {

std::u16string WithoutTrailingBlanks(std::u16string_view text);

// " (476940MB) " for a path that leads to a local disk with a medium in it.
std::optional<std::u16string> GetDeviceSizeSuffix(const efi::DevicePath& path);

// The disk that a partition is on; a disk stands for itself.
efi::Handle GetWholeDiskHandle(efi::Handle handle);

// Empty when no driver names the drive.
std::u16string GetDriveModelName(efi::Handle handle);

// The board's ports count from 0, and one of these numbers is the M.2 socket's.
inline constexpr uint32_t kM2Port = 4;
std::optional<uint32_t> GetSataPortNumber(efi::Handle disk);

// The name for an option whose path starts at a partition; nothing when `description` should stay.
std::optional<std::u16string> BuildHddBootOptionName(const efi::DevicePath& path,
                                                     std::u16string_view description);

}  // namespace zentor
