// The legacy device order in the value cache: marking, editing, saving and defaulting it.
#include <algorithm>

#include "base/byte_writer.h"
#include "engine/events.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/boot_order.h"
#include "platform/boot/bbs_table.h"
#include "platform/boot/legacy_groups.h"
#include "platform/boot/option_order.h"

namespace zentor {
namespace {

// The legacy options that have devices, in this boot order.
std::vector<BootOptionRecord*> LegacyOptionsIn(const Order& bootOrder) {
  std::vector<BootOptionRecord*> options;
  for (const uint16_t number : bootOrder) {
    BootOptionRecord* option = FindBootOption(number);
    if (option && !option->legacyDevices.empty() && std::ranges::count(options, option) == 0) {
      options.push_back(option);
    }
  }
  return options;
}

void AnnounceIfChanged(const efi::Stored<Bytes>& stored, const Bytes& order) {
  if (stored.found() && stored.value() != order) SignalProtocolEvent(kBootOrderChangedMilestone);
}

// Puts the devices that the group no longer lists in the places of its markers, and collects their paths.
void ResolveMarkers(LegacyDevOrderGroup& group, const BootOptionRecord& option, const BbsTable& table,
                    ByteWriter& disabledPaths) {
  auto place = group.entries.begin();
  for (const LegacyDeviceEntry& device : option.legacyDevices) {
    if (Contains(group.entries, device.bbsIndex)) continue;
    place = std::find_if(place, group.entries.end(), IsDisabledEntry);
    if (place == group.entries.end()) return;
    *place++ = DisabledEntry(device.bbsIndex);
    disabledPaths.Append(table.DevicePathOf(device.bbsIndex).bytes());
  }
}

bool StartsWithUsbDevice(const LegacyDevOrderGroup& group, const BbsTable& table) {
  return !group.entries.empty() &&
         table.DevicePathOf(BbsIndexOf(group.entries.front())).Find(efi::NodeKind::kUsb).has_value();
}

// USB sticks and fixed disks both count as hard disks, but have a group each.
bool IsSameClass(const LegacyDevOrderGroup& a, const LegacyDevOrderGroup& b, const BbsTable& table) {
  return a.type == b.type && (a.type != static_cast<uint32_t>(BbsDeviceType::kHardDisk) ||
                              StartsWithUsbDevice(a, table) == StartsWithUsbDevice(b, table));
}

bool ListsFirstDeviceOf(const LegacyDevOrderGroup& group, const BootOptionRecord& option) {
  return group.type == static_cast<uint32_t>(option.LegacyType()) &&
         std::ranges::count(group.entries, option.legacyDevices.front().bbsIndex, BbsIndexOf) > 0;
}

}  // namespace

void MarkDisabledLegacyDevices(MutableByteSpan order) {
  Bytes marked;
  for (LegacyDevOrderGroup& group : ParseLegacyDevOrder(order).groups) {
    std::ranges::replace_if(group.entries, IsDisabledEntry, gDisabledBootMarker);
    AppendLegacyGroup(marked, group);
  }
  std::ranges::copy(marked, order.begin());
}

Bytes ApplyLegacyOrderChange(uint16_t value, size_t offset) {
  const BootOptionRecord* option = CurrentLegacyGroup();
  if (!option) return {};
  Bytes order = GetCachedVariableCopy(kLegacyOrderVariable);
  auto group = ParseLegacyGroup(order, option->legacyGroupOffset);
  const size_t firstEntry = option->legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize;
  if (!group || offset < firstEntry) return {};
  const size_t slot = (offset - firstEntry) / sizeof(uint16_t);
  if (slot >= group->entries.size()) return {};

  ChangeOrderSlot(group->entries, slot, value, gDisabledBootMarker);
  std::ranges::copy(OrderBytes(group->entries), &order[firstEntry]);
  return order;
}

// The groups follow the stored boot order and keep the stored attributes: without either, nothing is saved.
Status SaveLegacyDevOrder(Bytes& cached) {
  const efi::Stored<Order> bootOrder = ReadStoredOrder(gBootOptions);
  if (bootOrder.unreadable()) return bootOrder.status();
  const auto options = LegacyOptionsIn(bootOrder.value());
  BbsTable table;
  if (options.empty() || Failed(GetBbsTable(table))) return EFI_SUCCESS;
  uint32_t attributes = 0;
  const efi::Stored<Bytes> stored = efi::ReadStored(variables::kLegacyOrder, &attributes);
  if (stored.unreadable()) return stored.status();
  if (stored.absent()) attributes = efi::kNvBsRt;

  Bytes newCached;
  Bytes newStored;
  ByteWriter disabledPaths;
  std::vector<size_t> offsets;
  for (const BootOptionRecord* option : options) {
    auto group = ParseLegacyGroup(cached, option->legacyGroupOffset);
    if (!group) return EFI_VOLUME_CORRUPTED;
    offsets.push_back(AppendLegacyGroup(newCached, *group));
    ResolveMarkers(*group, *option, table, disabledPaths);
    AppendLegacyGroup(newStored, *group);
  }

  AnnounceIfChanged(stored, newStored);
  Status status = efi::WriteVariable(variables::kLegacyOrder, attributes, newStored);
  if (Failed(status)) return status;
  cached = std::move(newCached);
  for (size_t i = 0; i < options.size(); ++i) options[i]->legacyGroupOffset = offsets[i];

  status = efi::WriteVariable(kDisabledDevices, efi::kNvBs, disabledPaths.bytes());
  return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

Bytes BuildDefaultLegacyOrder(ByteSpan defaults) {
  BbsTable table;
  const efi::Stored<Bytes> stored = efi::ReadStored(variables::kLegacyOrder);
  const Bytes* current = stored.found() ? &stored.value() : nullptr;
  if (Failed(GetBbsTable(table)) || !current || current->size() != defaults.size()) return {};
  const LegacyDevOrder parsedDefaults = ParseLegacyDevOrder(defaults);
  if (parsedDefaults.malformedTail) return {};

  Bytes order;
  for (const LegacyDevOrderGroup& group : ParseLegacyDevOrder(*current).groups) {
    const auto match = std::ranges::find_if(
        parsedDefaults.groups, [&](const auto& candidate) { return IsSameClass(candidate, group, table); });
    if (match != parsedDefaults.groups.end()) AppendLegacyGroup(order, *match);
  }
  return order.size() == current->size() ? order : *current;
}

Status SortLegacyDevOrderByBootOrder(Bytes& cached, ByteSpan defaults) {
  BbsTable table;
  if (const Status status = GetBbsTable(table); Failed(status)) return status;
  const efi::Stored<Order> bootOrder = ReadStoredOrder(gBootOptions);
  if (bootOrder.unreadable()) return bootOrder.status();
  const auto options = LegacyOptionsIn(bootOrder.value());
  if (options.empty()) return EFI_SUCCESS;

  const auto groups = ParseLegacyDevOrder(defaults).groups;
  Bytes order;
  for (BootOptionRecord* option : options) {
    const auto match = std::ranges::find_if(
        groups, [option](const auto& group) { return ListsFirstDeviceOf(group, *option); });
    // Without a default the option keeps its devices as they are.
    const auto group = match != groups.end() ? *match : ParseLegacyGroup(cached, option->legacyGroupOffset);
    if (group) option->legacyGroupOffset = AppendLegacyGroup(order, *group);
  }
  AnnounceIfChanged(efi::ReadStored(variables::kLegacyOrder), order);
  MarkDisabledLegacyDevices(order);
  cached = std::move(order);
  return EFI_SUCCESS;
}

}  // namespace zentor
