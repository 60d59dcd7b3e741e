// Names for runs of bytes, and the UEFI vocabulary that every layer of the product uses without a prefix.
#pragma once

#include <type_traits>

#include "efi/types.h"

namespace zentor {

using efi::Bytes;
using efi::ByteSpan;
using efi::Guid;
using efi::Status;
using MutableByteSpan = std::span<std::byte>;

// The bytes of one record or number.
template <typename T>
ByteSpan BytesOf(const T& value) {
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
  return std::as_bytes(std::span(&value, 1));
}

inline ByteSpan BytesAt(const void* data, size_t size) { return {static_cast<const std::byte*>(data), size}; }

inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

// A little-endian number of up to eight bytes; further bytes are ignored.
uint64_t LoadLittleEndian(ByteSpan bytes);
// Fills all of `bytes`, with zeros beyond the eighth.
void StoreLittleEndian(MutableByteSpan bytes, uint64_t value);

bool IsAllZero(ByteSpan bytes);

// Zeroes a secret in a way that the optimiser cannot drop.
void Wipe(MutableByteSpan bytes);

}  // namespace zentor
