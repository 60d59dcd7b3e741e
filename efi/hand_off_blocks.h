// The list of blocks in which the platform's early phase leaves its findings to the drivers.
#pragma once

#include "efi/tables.h"

namespace efi {

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t { kHandOff = 0x0001, kCapsule = 0x000B, kEnd = 0xFFFF };

// What follows the header of each block of that type, in list order.
std::vector<ByteSpan> FindHandOffBlocks(HobType type);

}  // namespace efi
