// The driver's allocator over the firmware's pool, under malloc and operator new (allocation.cpp).
#pragma once

#include <cstddef>

namespace efi {

// 16-byte aligned, as the compiler expects of malloc; null when the pool has no room.
void* AllocateBlock(size_t size);
// Null is taken, and left alone.
void FreeBlock(void* block);
// What the block was asked for with.
size_t BlockSize(const void* block);

// The processor's interrupt flag. Event functions allocate too, so the allocator changes its lists with
// interrupts masked. The first gives whether they were enabled; the second enables them.
bool MaskInterrupts();
void EnableInterrupts();

}  // namespace efi
