#include "board/flash_chip.h"

#include <algorithm>

#include "efi/handles.h"

namespace board {
namespace {

constexpr size_t kWriteMicroseconds = 10'000;

efi::Bytes gContent;

// Null beyond the end of the chip.
std::byte* Block(size_t block) {
  constexpr std::byte kErased{0xFF};
  gContent.resize(FlashChip::kSize, kErased);
  return block < FlashChip::kSize / FlashChip::kBlockSize ? &gContent[block * FlashChip::kBlockSize]
                                                          : nullptr;
}

efi::Status EFIAPI Read(size_t block, std::byte* content) {
  if (!Block(block)) return EFI_INVALID_PARAMETER;
  std::copy_n(Block(block), FlashChip::kBlockSize, content);
  return EFI_SUCCESS;
}

efi::Status EFIAPI Write(size_t block, const std::byte* content) {
  if (!Block(block)) return EFI_INVALID_PARAMETER;
  std::copy_n(content, FlashChip::kBlockSize, Block(block));
  return gBS->Stall(kWriteMicroseconds);
}

FlashChip gChip{Read, Write};

}  // namespace

void InstallFlashChip() { IgnoreError(efi::Install(gChip)); }

}  // namespace board
