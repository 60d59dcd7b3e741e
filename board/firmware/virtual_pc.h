// What the board has only in the virtual PC: the volume linked into its image, a log, and a service port.
#pragma once

#include "efi/types.h"

namespace board {

// Starts the log, takes over from the stock boot manager, and serves the service port if there is one.
void StartInVirtualPc();

efi::ByteSpan EmbeddedVolume();

// Returning would hand the machine to the stock boot manager.
[[noreturn]] void Halt();

}  // namespace board
