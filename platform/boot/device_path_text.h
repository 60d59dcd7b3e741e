// A short readable form of a device path, for things that have no better name.
#pragma once

#include <string>

#include "efi/device_path.h"

namespace zentor {

std::u16string DevicePathToString(const efi::DevicePath& path);

}  // namespace zentor
