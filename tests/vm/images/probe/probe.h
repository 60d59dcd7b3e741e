// A driver that uses everything the product needs of the runtime and the libraries, and nothing of the
// product. It runs in the virtual PC and on the simulator, and must draw the same picture in both.
#pragma once

#include "efi/types.h"

namespace probe {

// Draws, and then follows the pointer and the keys: a letter is shown, F1 starts the endurance run, Esc ends.
efi::Status Run(efi::Handle image);

}  // namespace probe
