// A boot device's last chance: when its image does not load, its driver is asked to repair the controller.
#pragma once

#include "base/bytes.h"
#include "efi/device_path.h"

namespace zentor {

// EFI_SUCCESS when a driver reports on the controller that `path` leads to, and finds it healthy in the end.
Status RepairBootDeviceController(const efi::DevicePath& path);

}  // namespace zentor
