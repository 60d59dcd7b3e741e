// Every idle pass of the GUI's loop allocates and frees one surface. ASan maps fresh pages for a block of
// that size each time, which would be half of what a test costs, so the linker routes Skia's allocations
// through here and that block is used again. It is poisoned while it is free.
#include <sanitizer/asan_interface.h>

#include <cstddef>

namespace {

constexpr size_t kIdleSurfaceBytes = 200 * 200 * 4;

void* gBlock = nullptr;
bool gInUse = false;

}  // namespace

// A test may refuse Skia's blocks of one size, as a firmware without the memory would.
size_t gRefusedSkiaBlockSize = 0;

void* RealAllocate(size_t size, unsigned flags) asm("__real__Z15sk_malloc_flagsmj");
void RealFree(void* block) asm("__real__Z7sk_freePv");
void* WrappedAllocate(size_t size, unsigned flags) asm("__wrap__Z15sk_malloc_flagsmj");
void WrappedFree(void* block) asm("__wrap__Z7sk_freePv");

void* WrappedAllocate(size_t size, unsigned flags) {
  if (size == gRefusedSkiaBlockSize) return nullptr;
  if (size != kIdleSurfaceBytes || gInUse) return RealAllocate(size, flags);
  if (!gBlock) gBlock = RealAllocate(size, flags);
  ASAN_UNPOISON_MEMORY_REGION(gBlock, size);
  gInUse = true;
  return gBlock;
}

void WrappedFree(void* block) {
  if (!block || block != gBlock) return RealFree(block);
  ASAN_POISON_MEMORY_REGION(gBlock, kIdleSurfaceBytes);
  gInUse = false;
}
