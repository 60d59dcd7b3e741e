// "BootOrder" and "DriverOrder": rewriting them at start-up, and the edit that a priority question makes to
// any order.
#pragma once

#include <span>
#include <vector>

#include "base/bytes.h"
#include "platform/boot/option_family.h"

namespace zentor {

using Order = std::vector<uint16_t>;

// Announced whenever a save or the defaults change the boot order or the legacy device order.
inline constexpr Guid kBootOrderChangedMilestone = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

// A stray last byte is ignored.
Order ParseOrder(ByteSpan bytes);
Bytes OrderBytes(std::span<const uint16_t> order);
bool Contains(std::span<const uint16_t> order, uint16_t entry);

efi::Stored<Order> ReadStoredOrder(const OptionFamily& family);

// Store an order that holds every option once, the active ones first, and the counts that the forms read.
Status WriteBootOrderVariables();
Status WriteDriverOrderVariables();

// Does nothing unless gHideHiddenOptions is set.
void MoveHiddenOptionsLast(const OptionFamily& family, std::span<uint16_t> order);

// Puts `value` into `slot` of a cached order. Hidden options of `family`, if given, stay where they are when
// an entry is disabled.
void ChangeOrderSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t marker,
                     const OptionFamily* family = nullptr);

}  // namespace zentor
