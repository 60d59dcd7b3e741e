// Stands in front of the C library's allocator, for the drawing library and the simulated pool as well.
#include "bench/heap_meter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// The C library's allocator under other names: calling malloc or free from here would only lead
// back into this file.
extern "C" void* __libc_memalign(size_t alignment, size_t size);
extern "C" void __libc_free(void* block);

zentor::HeapMeter zentor::gHeapMeter;

namespace {

using zentor::gHeapMeter;

// Just before the bytes that the caller gets.
struct Header {
  // What the C library has to get back. With an alignment above the header's size it is not the
  // address of the header.
  void* block;
  size_t size;
};

Header& HeaderOf(void* bytes) { return static_cast<Header*>(bytes)[-1]; }

// One whole alignment goes in front of the bytes, which keeps them aligned and leaves room for the
// header. With 64, a block at 4096 gives bytes at 4160 and a 16-byte header at 4144.
void* Allocate(size_t size, size_t alignment = sizeof(Header)) {
  alignment = std::max(alignment, sizeof(Header));
  void* block = __libc_memalign(alignment, alignment + size);
  if (!block) return nullptr;
  void* bytes = static_cast<char*>(block) + alignment;
  HeaderOf(bytes) = {block, size};
  // The size asked for, without the gap in front.
  gHeapMeter.inUse += size;
  gHeapMeter.peak = std::max(gHeapMeter.peak, gHeapMeter.inUse);
  return bytes;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return Allocate(size); }
void* aligned_alloc(size_t alignment, size_t size) { return Allocate(size, alignment); }
void* memalign(size_t alignment, size_t size) { return Allocate(size, alignment); }

int posix_memalign(void** bytes, size_t alignment, size_t size) {
  *bytes = Allocate(size, alignment);
  return *bytes ? 0 : ENOMEM;
}

void free(void* bytes) {
  if (!bytes) return;
  gHeapMeter.inUse -= HeaderOf(bytes).size;
  __libc_free(HeaderOf(bytes).block);
}

void* calloc(size_t count, size_t size) {
  void* bytes = Allocate(count * size);
  return bytes ? std::memset(bytes, 0, count * size) : nullptr;
}

// Moves the content even when it shrinks, so both blocks count towards the peak during the copy.
// When the allocation fails, the old block stays as it was.
void* realloc(void* old, size_t size) {
  void* bytes = Allocate(size);
  if (!bytes || !old) return bytes;
  std::memcpy(bytes, old, std::min(size, HeaderOf(old).size));
  free(old);
  return bytes;
}
}
