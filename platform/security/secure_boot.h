// Tells the board's Secure Boot forms which keys are installed and where they come from.
#pragma once

#include "efi/types.h"

namespace zentor {

// Rewrites "SecureVarPresent" and gives it, with the Secure Boot mode variables, to the open forms.
// EFI_SECURITY_VIOLATION, with nothing written, when a key variable is corrupt.
efi::Status RefreshSecureBootState();

}  // namespace zentor
