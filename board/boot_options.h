// The boot manager's upkeep of the Boot#### variables at every start.
#pragma once

#include "efi/device_path.h"

namespace board {

// Adds an option for each volume that has the default loader and no option yet, and drops the options that
// the virtual PC's firmware makes of its own accord.
void RefreshBootOptions();

// Adds an option at the end of the boot order, unless one there has this path.
void EnsureBootOption(std::u16string_view description, const efi::DevicePath& path);

// On the first volume that has one; invalid when none does.
efi::DevicePath FindDefaultLoader();

}  // namespace board
