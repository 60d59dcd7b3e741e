// The board's security drivers: hashing, the status record that leaves the start-up password to the
// user's own setting, and the security feature of the SATA drives.
#pragma once

#include <array>

#include "efi/types.h"

namespace board {

using Sha256Digest = std::array<std::byte, 32>;
Sha256Digest Sha256(efi::ByteSpan data);

void InstallSecurityServices();

// A drive's passwords outlast a restart in a board variable, as digests. A locked drive only says that
// it is locked: its blocks stay readable.
void InstallDriveSecurity();

}  // namespace board
