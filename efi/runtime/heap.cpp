// malloc and operator new over the firmware's pool, which aligns to 8 bytes where the compiler expects 16.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "efi/library_guard.h"
#include "efi/tables.h"

namespace {

constexpr size_t kAlignment = 16;

// Lies just before the bytes that the caller gets.
struct BlockHeader {
  void* poolBuffer;
  size_t size;
};

constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - sizeof(void*);

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

}  // namespace

// The pool may unmask interrupts, so both calls into it leave library mode.
extern "C" void* malloc(size_t size) noexcept {
  const efi::LibraryGuardPause pause;
  void* buffer = nullptr;
  if (size > SIZE_MAX / 2 ||
      Failed(gBS->AllocatePool(efi::MemoryType::kBootServicesData, size + kOverhead, &buffer)))
    return nullptr;
  void* block =
      reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(buffer) + kOverhead) & ~(kAlignment - 1));
  HeaderOf(block) = {buffer, size};
  return block;
}

extern "C" void free(void* block) noexcept {
  if (!block) return;
  const efi::LibraryGuardPause pause;
  IgnoreError(gBS->FreePool(HeaderOf(block).poolBuffer));
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? std::memset(block, 0, total) : nullptr;
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved && block) {
    std::memcpy(moved, block, std::min(size, HeaderOf(block).size));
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
