/*
 * Merges support bits into a firmware variable by reading it, setting the bits and writing it back
 * only if it changed.
 */
#include "platform/boot/firmware_support.h"

namespace zentor {

efi::Status AnnounceSupport(const efi::VariableName& variable, size_t size, uint64_t bits) {
  uint32_t attributes = efi::kBsRt;
  const efi::Stored<Bytes> stored = efi::ReadStored(variable, &attributes);
  if (stored.unreadable()) return EFI_SUCCESS;
  Bytes value = stored.found() ? stored.value() : Bytes(size);
  // Lowest byte first: 0x1 touches only byte 0. Bits beyond the stored size are dropped.
  for (size_t i = 0; i < value.size() && i < sizeof(bits); ++i)
    value[i] |= static_cast<std::byte>(bits >> (8 * i));
  if (stored.found() && value == stored.value()) return EFI_SUCCESS;
  return efi::WriteVariable(variable, stored.found() ? attributes : efi::kBsRt, value);
}

}  // namespace zentor
