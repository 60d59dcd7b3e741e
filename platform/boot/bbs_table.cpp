#include "platform/boot/bbs_table.h"

#include "efi/handles.h"
#include "efi/variables.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/hdd_security.h"
#include "platform/boot/legacy_order_format.h"
#include "platform/boot/option_order.h"

namespace zentor {
namespace {

// The order read at start-up serves when the stored one cannot be read now.
Bytes ReadLegacyOrder() {
  const efi::Stored<Bytes> stored = efi::ReadStored(variables::kLegacyOrder);
  return stored.unreadable() ? GetVariableValue(kLegacyOrderVariable) : stored.value();
}

// Hands out the priorities 0, 1, 2... after taking back all earlier ones.
class PriorityAssigner {
 public:
  explicit PriorityAssigner(const BbsTable& table) : table_(table), storedOrder_(ReadLegacyOrder()) {
    for (efi::BbsEntry& entry : table_.entries) {
      if (entry.bootPriority < efi::kBbsNeverBoot) entry.bootPriority = efi::kBbsUnprioritized;
    }
  }

  void AssignNext(efi::BbsEntry& entry) { entry.bootPriority = next_++; }

  void AssignBbsPriorities(const BootOptionRecord& option) {
    const auto group = ParseLegacyGroup(storedOrder_, option.legacyGroupOffset);
    if (!group || option.legacyDevices.empty()) return;
    for (const LegacyDeviceEntry& device : option.legacyDevices) {
      efi::BbsEntry* entry = table_.Find(device.bbsIndex);
      // A disabled device still boots when the user has picked it.
      if (entry && entry->bootPriority != 0 && !Contains(group->entries, device.bbsIndex)) {
        entry->bootPriority = efi::kBbsNeverBoot;
      }
    }
    for (const uint16_t index : group->entries) {
      efi::BbsEntry* entry = IsDisabledEntry(index) ? nullptr : table_.Find(index);
      if (entry && entry->bootPriority == efi::kBbsUnprioritized) AssignNext(*entry);
    }
  }

  void AssignAllBbsPriorities(std::span<const uint16_t> order) {
    for (const uint16_t number : order) {
      if (const BootOptionRecord* option = FindBootOption(number)) AssignBbsPriorities(*option);
    }
  }

 private:
  const BbsTable& table_;
  const Bytes storedOrder_;
  uint16_t next_ = 0;
};

}  // namespace

efi::LegacyBios* LocateLegacyBios() { return efi::Locate<efi::LegacyBios>(); }

efi::DevicePath BbsTable::DevicePathOf(uint16_t index) const {
  const efi::BbsEntry* entry = Find(index);
  return entry && entry->deviceHandle ? efi::DevicePath::Of(entry->deviceHandle) : efi::DevicePath{};
}

Status GetBbsTable(BbsTable& table) {
  efi::LegacyBios* bios = LocateLegacyBios();
  if (!bios) return EFI_NOT_FOUND;
  uint16_t channelCount = 0;
  uint16_t entryCount = 0;
  efi::HddInfo* channels = nullptr;
  efi::BbsEntry* entries = nullptr;
  const Status status = bios->GetBbsInfo(bios, &channelCount, &channels, &entryCount, &entries);
  if (Failed(status)) return status;
  table = {};
  if (entries) table.entries = {entries, entryCount};
  if (channels) table.channels = {channels, channelCount};
  return EFI_SUCCESS;
}

Status SetBbsPrioritiesFromBootOrder(const BootOptionRecord& option, std::span<const uint16_t> restOfOrder) {
  BbsTable table;
  if (const Status status = GetBbsTable(table); Failed(status)) return status;
  PriorityAssigner assigner(table);
  if (restOfOrder.empty()) {
    assigner.AssignBbsPriorities(option);
  } else {
    assigner.AssignAllBbsPriorities(restOfOrder);
  }
  return EFI_SUCCESS;
}

Status PrioritizeLegacyDevice(const BootOptionRecord& option, size_t position) {
  BbsTable table;
  if (const Status status = GetBbsTable(table); Failed(status)) return status;
  if (position >= option.legacyDevices.size()) return EFI_INVALID_PARAMETER;
  efi::BbsEntry* chosen = table.Find(option.legacyDevices[position].bbsIndex);
  if (!chosen) return EFI_NOT_FOUND;

  PriorityAssigner assigner(table);
  assigner.AssignNext(*chosen);
  assigner.AssignAllBbsPriorities(ReadBootOrder());
  return EFI_SUCCESS;
}

Status LaunchDefaultLegacyBoot() {
  efi::LegacyBios* bios = LocateLegacyBios();
  if (!bios) return EFI_NOT_FOUND;
  // It starts a system as any boot does, and no drive may be left open to it.
  FreezeHddSecurity();
  return bios->LegacyBoot(bios, nullptr, 0, nullptr);
}

}  // namespace zentor
