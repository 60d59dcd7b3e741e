#include "platform/boot/legacy_groups.h"

#include <algorithm>

#include "data/string_ids.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/string_lookup.h"
#include "platform/boot/bbs_table.h"
#include "platform/boot/legacy_device_names.h"
#include "platform/boot/option_order.h"

namespace zentor {

std::optional<uint16_t> gCurrentLegacyGroup;

namespace {

struct GroupMatch {
  BootOptionRecord* option;
  LegacyDevOrderGroup group;
};

// An option may name the device that it was made for in a second path.
bool IsLegacyDeviceStillPresent(const BootOptionRecord& option, const LegacyDevOrderGroup& group,
                                const efi::DevicePath& device) {
  if (option.morePaths.empty() || !device.valid()) return true;
  return efi::DevicePath::Parse(option.morePaths) == device || device.get()->type == group.type;
}

// `list` is "DisabledDevs", or nothing when it cannot be read: then no device is known not to be listed.
bool IsLegacyDeviceDisabledByVariable(const efi::DevicePath& device, const std::optional<Bytes>& list) {
  if (!device.valid() || !list) return true;
  for (ByteSpan rest = *list;;) {
    const auto listed = efi::DevicePath::Parse(rest);
    if (!listed.valid()) return false;
    if (listed == device) return true;
    rest = rest.subspan(listed.bytes().size());
  }
}

std::optional<LegacyDevOrderGroup> TakeGroupFor(const BootOptionRecord& option,
                                                std::vector<LegacyDevOrderGroup>& groups,
                                                const BbsTable& table) {
  const auto found = std::ranges::find_if(groups, [&](const LegacyDevOrderGroup& group) {
    return !group.entries.empty() && group.type == static_cast<uint32_t>(option.LegacyType()) &&
           IsLegacyDeviceStillPresent(option, group, table.DevicePathOf(BbsIndexOf(group.entries.front())));
  });
  if (found == groups.end()) return std::nullopt;
  LegacyDevOrderGroup group = std::move(*found);
  groups.erase(found);
  return group;
}

// BBS indices change when devices come and go, so only "DisabledDevs" can vouch for a disabled entry.
void EnableUnlistedDevices(LegacyDevOrderGroup& group, const BbsTable& table,
                           const std::optional<Bytes>& disabledDevices) {
  const bool network = group.type == static_cast<uint32_t>(BbsDeviceType::kNetwork);
  for (uint16_t& entry : group.entries) {
    if (IsDisabledEntry(entry) && (network || !IsLegacyDeviceDisabledByVariable(
                                                  table.DevicePathOf(BbsIndexOf(entry)), disabledDevices))) {
      entry = BbsIndexOf(entry);
    }
  }
}

void MoveDisabledDevicesLast(std::vector<uint16_t>& entries) {
  for (auto place = entries.begin(); place != entries.end(); ++place) {
    const auto enabled = std::find_if_not(place, entries.end(), IsDisabledEntry);
    if (enabled == entries.end()) return;
    std::iter_swap(place, enabled);
  }
}

void AdoptGroup(GroupMatch& match, const BbsTable& table, const std::optional<Bytes>& disabledDevices,
                Bytes& newLegacyOrder) {
  EnableUnlistedDevices(match.group, table, disabledDevices);
  MoveDisabledDevicesLast(match.group.entries);
  match.option->legacyGroupOffset = AppendLegacyGroup(newLegacyOrder, match.group);
  match.option->legacyDevices.clear();
  for (const uint16_t entry : match.group.entries) {
    match.option->legacyDevices.push_back({BbsIndexOf(entry), GetLegacyDeviceName(table, BbsIndexOf(entry))});
  }
}

Status WriteGroupCounts(size_t groups) {
  IgnoreError(efi::WriteValue(variables::kLegacyDeviceCount, efi::kBootServiceAccess, uint16_t{0}));
  return efi::WriteValue(variables::kLegacyGroupCount, efi::kBootServiceAccess,
                         static_cast<uint16_t>(groups));
}

}  // namespace

// Both orders are rewritten from what was read, so nothing is rewritten when a part of it could not be: an
// option missing from the list would lose its place, and its group with it.
Status BuildLegacyDeviceGroups() {
  BbsTable table;
  if (const Status status = GetBbsTable(table); Failed(status)) return status;
  uint32_t attributes = 0;
  const efi::Stored<Bytes> storedLegacyOrder = efi::ReadStored(variables::kLegacyOrder, &attributes);
  const efi::Stored<Order> bootOrder = ReadStoredOrder(gBootOptions);
  for (const Status status : {gBootOptions.unreadable, storedLegacyOrder.status(), bootOrder.status()}) {
    if (Failed(status) && status != EFI_NOT_FOUND) {
      IgnoreError(WriteGroupCounts(0));
      return status;
    }
  }
  if (!storedLegacyOrder.found() || bootOrder.value().empty()) return WriteGroupCounts(0);
  const efi::Stored<Bytes> disabled = efi::ReadStored(kDisabledDevices);
  const std::optional<Bytes> disabledDevices = disabled.OrWhenAbsent({});

  LegacyDevOrder unclaimed = ParseLegacyDevOrder(storedLegacyOrder.value());
  for (LegacyDevOrderGroup& group : unclaimed.groups) {
    std::erase_if(group.entries, [&table](uint16_t entry) { return !table.Find(BbsIndexOf(entry)); });
  }

  Order newBootOrder;
  std::vector<GroupMatch> matches;
  for (const uint16_t number : bootOrder.value()) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      auto group = TakeGroupFor(*option, unclaimed.groups, table);
      // The option's group may be in the part that cannot be read: better to leave everything alone.
      if (!group && unclaimed.malformedTail) return EFI_VOLUME_CORRUPTED;
      if (!group) continue;
      matches.push_back({option, std::move(*group)});
    }
    newBootOrder.push_back(number);
  }

  Bytes newLegacyOrder;
  for (GroupMatch& match : matches) AdoptGroup(match, table, disabledDevices, newLegacyOrder);
  IgnoreError(efi::WriteVariable(variables::kLegacyOrder, attributes, newLegacyOrder));
  IgnoreError(efi::WriteVariable(variables::kBootOrder, efi::kNvBsRt, OrderBytes(newBootOrder)));
  return WriteGroupCounts(matches.size());
}

std::optional<LegacyDevOrderGroup> CachedLegacyGroup(const BootOptionRecord& option) {
  if (option.legacyDevices.empty()) return std::nullopt;
  return ParseLegacyGroup(GetVariableValue(kLegacyOrderVariable), option.legacyGroupOffset);
}

bool IsLegacyOptionBootable(const BootOptionRecord& option) {
  if (!option.IsLegacy()) return true;
  const auto group = ParseLegacyGroup(GetVariableValue(kLegacyOrderVariable), option.legacyGroupOffset);
  return group && !group->entries.empty() && !IsDisabledEntry(group->entries.front());
}

std::u16string GetLegacyGroupDisplayName(const BootOptionRecord& option) {
  const auto group = CachedLegacyGroup(option);
  if (!group || group->entries.empty()) return option.description;
  if (IsDisabledEntry(group->entries.front())) return GetHiiString(StringId::kDisabledInBbsOrder);
  const auto first =
      std::ranges::find(option.legacyDevices, group->entries.front(), &LegacyDeviceEntry::bbsIndex);
  return first == option.legacyDevices.end() ? option.description : first->name;
}

BootOptionRecord* CurrentLegacyGroup() {
  return gCurrentLegacyGroup ? FindBootOption(*gCurrentLegacyGroup) : nullptr;
}

// "LegacyDev" counts only the options that found a group, so the others take no place here either.
BootOptionRecord* FindLegacyBootGroup(uint16_t n) {
  for (BootOptionRecord& option : gBootOptionList) {
    if (option.legacyDevices.empty() || (gHideHiddenOptions && option.hidden())) continue;
    if (n-- == 0) return &option;
  }
  return nullptr;
}

void SelectLegacyBootGroup(uint16_t n) {
  if (const BootOptionRecord* option = FindLegacyBootGroup(n)) gCurrentLegacyGroup = option->number;
}

}  // namespace zentor
