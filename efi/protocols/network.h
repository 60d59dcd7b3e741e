// What the network protocols share: addresses, completion tokens, and the service bindings that make their
// instances.
#pragma once

#include <array>

#include "efi/types.h"

namespace efi {

using Ipv4Address = std::array<uint8_t, 4>;
using MacAddress = std::array<uint8_t, 32>;

struct Fragment {
  uint32_t size;
  const void* data;
};

// The driver sets `status` and signals `event` when the operation is over.
struct CompletionToken {
  EventHandle event;
  Status status;
};

// A protocol that is made by one names the binding's GUID as `kBindingGuid`.
struct ServiceBinding {
  Status(EFIAPI* CreateChild)(ServiceBinding* self, Handle* child);
  Status(EFIAPI* DestroyChild)(ServiceBinding* self, Handle child);
};

}  // namespace efi
