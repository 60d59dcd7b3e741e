// Buffers of the firmware's pool: an owner for those that firmware hands to us, and copies for those we hand
// to it.
#pragma once

#include <memory>
#include <string_view>

#include "efi/tables.h"

namespace efi {

struct PoolDeleter {
  void operator()(const void* buffer) const { IgnoreError(gBS->FreePool(const_cast<void*>(buffer))); }
};

template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Fills a PoolPtr from an out parameter: `volume->ReadSection(..., Receive(buffer), ...)`.
// The owner holds the buffer once the full expression has ended.
template <typename T>
class Receive {
 public:
  explicit Receive(PoolPtr<T>& owner) : owner_(owner) {}
  Receive(const Receive&) = delete;
  ~Receive() { owner_.reset(typed_ ? typed_ : static_cast<Element*>(untyped_)); }

  using Element = std::remove_extent_t<T>;
  operator Element**() { return &typed_; }
  operator void**() { return &untyped_; }

 private:
  PoolPtr<T>& owner_;
  Element* typed_ = nullptr;
  void* untyped_ = nullptr;
};

// Zero-filled; null when the pool is exhausted.
PoolPtr<std::byte[]> AllocateZeroed(size_t size, MemoryType type = MemoryType::kBootServicesData);

// Copies that the receiver frees with FreePool; null when the pool is exhausted. Text gains its NUL.
void* PoolCopy(ByteSpan bytes);
char16_t* PoolCopy(std::u16string_view text);

// Whether `size` bytes could be allocated just now.
bool CanAllocate(size_t size);

// Resizes a buffer whose size comes from outside; false, with the buffer unchanged, when memory is short.
template <typename T>
[[nodiscard]] bool TryResize(std::vector<T>& buffer, size_t count) {
  if (count > buffer.capacity()) {
    // A vector cannot report a failed allocation, so ask first.
    if (count > buffer.max_size() || !CanAllocate(count * sizeof(T))) return false;
    buffer.reserve(count);
  }
  buffer.resize(count);
  return true;
}

}  // namespace efi
