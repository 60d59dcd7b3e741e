// Loading and starting images. The host cannot run PE code, so an image file here is the line "sim:NAME",
// which names a function of this program, followed by the image's HII resource if it has one.
#pragma once

#include <functional>
#include <string>

#include "efi/types.h"

namespace sim {

// Registers `entry` and returns the content of an image file that runs it. With EFI_SECURITY_VIOLATION as
// `loadStatus` the image loads but cannot start; with another failure it does not load.
efi::Bytes MakeImage(const std::string& name, std::function<efi::Status(efi::Handle image)> entry,
                     efi::Status loadStatus = EFI_SUCCESS);

// Images that were loaded and not unloaded.
size_t LoadedImageCount();

}  // namespace sim
