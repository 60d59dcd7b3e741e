// malloc and operator new, from the allocator of heap.cpp; and the interrupt flag that it masks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "efi/runtime/heap.h"

namespace efi {

constexpr uint64_t kInterruptFlag = 0x200;

bool MaskInterrupts() {
  uint64_t flags;
  asm volatile("pushfq; popq %0; cli" : "=r"(flags) : : "memory");
  return flags & kInterruptFlag;
}

void EnableInterrupts() { asm volatile("sti" : : : "memory"); }

}  // namespace efi

extern "C" void* malloc(size_t size) noexcept { return efi::AllocateBlock(size); }

extern "C" void free(void* block) noexcept { efi::FreeBlock(block); }

extern "C" void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? std::memset(block, 0, total) : nullptr;
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved && block) {
    std::memcpy(moved, block, std::min(size, efi::BlockSize(block)));
    free(block);
  }
  return moved;
}

void* operator new(size_t size) {
  void* block = malloc(size);
  if (!block) abort();
  return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }

const std::nothrow_t std::nothrow{};
