// Small blocks are the bulk of the calls (strings, nodes, Skia's little objects), and each trip through the
// pool costs a raise and restore of the task priority. So blocks of up to kLargestSmall bytes come from
// per-size free lists, carved out of larger pool chunks; a freed one goes back on its list for the next
// caller. No chunk is ever given back, and at most kMostCarved bytes are carved: past that, small blocks
// come from the pool one by one as large ones do. The pool aligns to 8 bytes where the compiler expects 16.
#include "efi/runtime/heap.h"

#include <cstdint>

#include "efi/library_guard.h"
#include "efi/tables.h"

namespace efi {
namespace {

constexpr size_t kAlignment = 16;

// Lies just before the bytes that the caller gets. A carved block has no pool buffer of its own.
struct BlockHeader {
  void* poolBuffer;
  size_t size;
};
static_assert(sizeof(BlockHeader) == kAlignment);

constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - sizeof(void*);

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

void* FromPool(size_t size) {
  const LibraryGuardPause pause;  // the pool may unmask interrupts
  void* buffer = nullptr;
  if (Failed(gBS->AllocatePool(MemoryType::kBootServicesData, size, &buffer))) return nullptr;
  return buffer;
}

void ToPool(void* buffer) {
  const LibraryGuardPause pause;
  IgnoreError(gBS->FreePool(buffer));
}

// The lists change only with interrupts masked; the flag is then put back as it was, and library mode is
// left as it is.
class InterruptsMasked {
 public:
  InterruptsMasked() : wereEnabled_(MaskInterrupts()) {}
  InterruptsMasked(const InterruptsMasked&) = delete;
  ~InterruptsMasked() {
    if (wereEnabled_) EnableInterrupts();
  }

 private:
  bool wereEnabled_;
};

constexpr size_t kLargestSmall = 512;
constexpr size_t kClasses = kLargestSmall / kAlignment;
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kMostCarved = 8 * 1024 * 1024;

struct ListedBlock {
  ListedBlock* next;
};

ListedBlock* gFreeLists[kClasses] = {};
std::byte* gCarveFrom = nullptr;
std::byte* gCarveEnd = nullptr;
size_t gCarved = 0;

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kAlignment; }

// Takes a block of the class from its list or the current chunk; null when both are empty.
void* TakeSmall(size_t klass) {
  const InterruptsMasked masked;
  if (ListedBlock* block = gFreeLists[klass]) {
    gFreeLists[klass] = block->next;
    return block;
  }
  const size_t slot = sizeof(BlockHeader) + (klass + 1) * kAlignment;
  if (static_cast<size_t>(gCarveEnd - gCarveFrom) < slot) return nullptr;
  void* block = gCarveFrom + sizeof(BlockHeader);
  gCarveFrom += slot;
  return block;
}

void* SmallBlock(size_t size) {
  const size_t klass = ClassOf(size);
  void* block = TakeSmall(klass);
  if (!block) {
    if (gCarved + kChunk > kMostCarved) return nullptr;
    auto* chunk = static_cast<std::byte*>(FromPool(kChunk + kAlignment));
    if (!chunk) return nullptr;
    {
      const InterruptsMasked masked;
      gCarved += kChunk;
      gCarveFrom = reinterpret_cast<std::byte*>((reinterpret_cast<uintptr_t>(chunk) + kAlignment - 1) &
                                                ~(kAlignment - 1));
      gCarveEnd = gCarveFrom + kChunk;
    }
    block = TakeSmall(klass);
    if (!block) return nullptr;
  }
  HeaderOf(block) = {nullptr, size};
  return block;
}

}  // namespace

void* AllocateBlock(size_t size) {
  if (size <= kLargestSmall)
    if (void* block = SmallBlock(size)) return block;
  if (size > SIZE_MAX / 2) return nullptr;
  void* buffer = FromPool(size + kOverhead);
  if (!buffer) return nullptr;
  void* block =
      reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(buffer) + kOverhead) & ~(kAlignment - 1));
  HeaderOf(block) = {buffer, size};
  return block;
}

void FreeBlock(void* block) {
  if (!block) return;
  const BlockHeader header = HeaderOf(block);
  if (header.poolBuffer) return ToPool(header.poolBuffer);
  auto* freed = static_cast<ListedBlock*>(block);
  const size_t klass = ClassOf(header.size);
  const InterruptsMasked masked;
  freed->next = gFreeLists[klass];
  gFreeLists[klass] = freed;
}

size_t BlockSize(const void* block) { return HeaderOf(const_cast<void*>(block)).size; }

}  // namespace efi
