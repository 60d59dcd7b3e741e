// The firmware's own support variables, such as "OsIndicationsSupported" and "BootOptionSupport", in which
// this program announces what it adds. The other bits are the firmware's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "efi/variables.h"

namespace zentor {

// Sets `bits` in the variable's value, read as a little-endian number of whatever size is stored; its other
// bits, its size and its attributes stay. A missing variable is made with `size` bytes. Nothing is written
// when the bits are set already, nor when the variable cannot be read: then it is left as the firmware keeps
// it, and EFI_SUCCESS is returned.
efi::Status AnnounceSupport(const efi::VariableName& variable, size_t size, uint64_t bits);

}  // namespace zentor
