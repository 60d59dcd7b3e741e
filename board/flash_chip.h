// A stand-in for the board's flash chip: memory that a flash driver can write and read back. Nothing boots
// from it, and it is blank again after a reset.
#pragma once

#include <cstddef>

#include "efi/types.h"

namespace board {

struct FlashChip {
  static constexpr efi::Guid kGuid = "B7E41D58-2A96-4C03-8F71-5D0C9A63E2B4"_guid;
  static constexpr size_t kSize = 1 << 20;
  static constexpr size_t kBlockSize = 4096;

  // Whole blocks.
  efi::Status(EFIAPI* Read)(size_t block, std::byte* content);
  efi::Status(EFIAPI* Write)(size_t block, const std::byte* content);
};

void InstallFlashChip();

}  // namespace board
