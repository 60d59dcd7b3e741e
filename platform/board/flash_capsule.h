// Finds the firmware update that the operating system handed over across a reset.
#pragma once

#include <cstddef>
#include <span>

namespace zentor {

// The capsule, header included; empty when there is none.
std::span<std::byte> FindFlashCapsule();

}  // namespace zentor
