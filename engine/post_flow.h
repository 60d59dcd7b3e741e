// The rest of POST, from the moment the platform is ready to boot: the wait for a hot key, the boot
// flow, setup, and the walk through BootNext and BootOrder.
#pragma once

#include "efi/types.h"

namespace zentor {

// Normally ends in a boot and does not return. A nested call runs setup and returns its status.
efi::Status EFIAPI PostMgrHandshake();

// Forgets the boot flow that was asked for, in memory and in its variable.
void ClearBootFlow();

// The boot-flow callback of the boot-menu key: asks for setup to open with the boot menu, unless the
// passwords forbid it.
efi::Status AcceptPostSetupKey();

}  // namespace zentor
