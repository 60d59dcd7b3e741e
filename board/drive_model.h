// The model name that a drive reports about itself.
#pragma once

#include <string>

#include "efi/types.h"

namespace board {

// For a handle with Disk Info; empty for any other.
std::string DriveModel(efi::Handle drive);

}  // namespace board
