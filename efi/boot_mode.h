// Why the platform is booting, as its early phase recorded it in the hand-off blocks.
#pragma once

#include <cstdint>

namespace efi {

enum class BootMode : uint32_t { kFullConfiguration = 0x00, kFlashUpdate = 0x12, kRecovery = 0x20 };

// kFullConfiguration on a platform that publishes no hand-off blocks.
BootMode GetBootMode();

}  // namespace efi
