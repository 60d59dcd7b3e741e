// The internet update: a dialog over the flash utility that connects to the update server, looks for a
// newer BIOS, downloads it and has it flashed.
#pragma once

namespace zentor {

// True when the firmware's network stack is usable. Otherwise offers to enable it, which resets the system.
bool EnsureNetworkStackEnabled();

void EnterInternetUpdate();

}  // namespace zentor
