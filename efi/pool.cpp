#include "efi/pool.h"

#include <cstdlib>
#include <cstring>

namespace efi {

PoolPtr<std::byte[]> AllocateZeroed(size_t size, MemoryType type) {
  void* buffer = nullptr;
  if (Failed(gBS->AllocatePool(type, size, &buffer))) return nullptr;
  std::memset(buffer, 0, size);
  return PoolPtr<std::byte[]>(static_cast<std::byte*>(buffer));
}

void* PoolCopy(ByteSpan bytes) {
  auto copy = AllocateZeroed(bytes.size());
  if (copy && !bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy.release();
}

char16_t* PoolCopy(std::u16string_view text) {
  auto* copy = reinterpret_cast<char16_t*>(AllocateZeroed((text.size() + 1) * sizeof(char16_t)).release());
  if (copy) text.copy(copy, text.size());
  return copy;
}

bool CanAllocate(size_t size) {
  void* volatile trial = std::malloc(size);  // volatile, or the optimiser drops the pair of calls
  const bool allocated = trial != nullptr;
  std::free(trial);
  return allocated;
}

}  // namespace efi
