// The Legacy BIOS's table of boot devices, and the priorities in it that decide what a legacy boot starts.
#pragma once

#include <span>

#include "base/bytes.h"
#include "efi/protocols/legacy_bios.h"
#include "include/boot_options.h"

namespace zentor {

// Null on a platform without one.
efi::LegacyBios* LocateLegacyBios();

// Views of the Legacy BIOS's own memory.
struct BbsTable {
  std::span<efi::BbsEntry> entries;
  std::span<const efi::HddInfo> channels;

  // Null and invalid for an index that the table lacks.
  efi::BbsEntry* Find(uint16_t index) const { return index < entries.size() ? &entries[index] : nullptr; }
  efi::DevicePath DevicePathOf(uint16_t index) const;
};
Status GetBbsTable(BbsTable& table);

// Numbers the devices of the legacy options in `restOfOrder`, or of `option` alone when that is empty.
Status SetBbsPrioritiesFromBootOrder(const BootOptionRecord& option, std::span<const uint16_t> restOfOrder);

// Makes one device the first to boot; all others follow in boot order.
Status PrioritizeLegacyDevice(const BootOptionRecord& option, size_t position);

}  // namespace zentor
