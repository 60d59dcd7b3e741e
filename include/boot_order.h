// The boot, driver and legacy device orders as the value cache holds them: with a marker in the place of
// every disabled entry. These routines convert, edit and store that form. Implemented in platform/boot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "efi/types.h"

namespace zentor {

// Turn a freshly read order into its cached form. They leave it alone until the option lists are built.
void MarkDisabledBootOptions(std::span<std::byte> order);
void MarkDisabledDriverOptions(std::span<std::byte> order);
void MarkDisabledLegacyDevices(std::span<std::byte> order);

// The whole cached order after `value` was chosen for the slot at byte `offset`; it is stored from offset 0.
// Empty when the order has no such slot.
std::vector<std::byte> ApplyBootOrderChange(uint16_t value, size_t offset);
std::vector<std::byte> ApplyDriverOrderChange(uint16_t value, size_t offset);
std::vector<std::byte> ApplyLegacyOrderChange(uint16_t value, size_t offset);

// Write a cached order, and the options' active bits, to NVRAM; every write is tried and the first failure
// returned. They write nothing until the option lists are built.
efi::Status SaveBootOrder(std::span<const std::byte> cached);
efi::Status SaveDriverOrder(std::span<const std::byte> cached);
// Call after SaveBootOrder: the groups of `cached` are rearranged to follow the stored boot order.
efi::Status SaveLegacyDevOrder(std::vector<std::byte>& cached);

// "DefaultLegacyDevOrder" rearranged like the stored order; empty when it does not suit this machine.
std::vector<std::byte> BuildDefaultLegacyOrder(std::span<const std::byte> defaults);
// Replaces `cached` by the groups of the default order, in boot order.
efi::Status SortLegacyDevOrderByBootOrder(std::vector<std::byte>& cached,
                                          std::span<const std::byte> defaults);

}  // namespace zentor
