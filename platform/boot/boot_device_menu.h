// The two text-mode menus behind HOOK_BOOT_DEVICE_MENU. Both leave the chosen device in gBootMenuChoice.
#pragma once

#include "efi/types.h"

namespace zentor {

// The hook's handler: the boot devices and "Enter Setup" in the post manager's selection list.
efi::Status ShowBootNowMenu();

// The hook's built-in default: a plain window over the boot-now list, which must have been built.
void ShowTextBbsMenu();

}  // namespace zentor
