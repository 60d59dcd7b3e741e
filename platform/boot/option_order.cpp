#include "platform/boot/option_order.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/events.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/boot_order.h"
#include "platform/boot/legacy_groups.h"

namespace zentor {

Order ParseOrder(ByteSpan bytes) {
  Order order(bytes.size() / sizeof(uint16_t));
  ByteReader in(bytes);
  for (uint16_t& entry : order) entry = in.U16();
  return order;
}

Bytes OrderBytes(std::span<const uint16_t> order) { return ToBytes(std::as_bytes(order)); }

bool Contains(std::span<const uint16_t> order, uint16_t entry) {
  return std::ranges::find(order, entry) != order.end();
}

efi::Stored<Order> ReadStoredOrder(const OptionFamily& family) {
  const efi::Stored<Bytes> stored = efi::ReadStored(family.orderVariable);
  return stored.As(stored.found() ? ParseOrder(stored.value()) : Order{});
}

void MoveHiddenOptionsLast(const OptionFamily& family, std::span<uint16_t> order) {
  if (!gHideHiddenOptions) return;
  const auto isHidden = [&family](uint16_t number) { return family.IsHidden(number); };
  for (auto place = order.begin(); place != order.end(); ++place) {
    const auto visible = std::find_if_not(place, order.end(), isHidden);
    if (visible == order.end()) return;
    std::iter_swap(place, visible);
  }
}

namespace {

void DisableSlot(std::span<uint16_t> order, size_t slot, uint16_t marker, const OptionFamily* family) {
  size_t vacant = slot;
  for (size_t place = slot + 1; place < order.size(); ++place) {
    if (family && gHideHiddenOptions && family->IsHidden(order[place])) continue;
    order[vacant] = order[place];
    vacant = place;
  }
  order[vacant] = marker;
}

void MoveToEndOfEnabledRun(std::span<uint16_t> order, uint16_t value, uint16_t marker) {
  const auto place = std::ranges::find(order, value);
  if (place == order.end()) {
    *std::ranges::find(order, marker) = value;
  } else {
    std::rotate(place, place + 1, std::find(place, order.end(), marker));
  }
}

}  // namespace

void ChangeOrderSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t marker,
                     const OptionFamily* family) {
  const uint16_t old = order[slot];
  if (value == old) return;
  if (value == marker) {
    DisableSlot(order, slot, marker, family);
  } else if (old == marker) {
    MoveToEndOfEnabledRun(order, value, marker);
  } else {
    std::ranges::replace(order, value, old);
    order[slot] = value;
  }
}

namespace {

Status WriteStoredOrder(const OptionFamily& family, const Order& order) {
  const Status status = efi::WriteVariable(family.orderVariable, efi::kNvBsRt, OrderBytes(order));
  return order.empty() && status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

// Only a list of every stored option, and the stored order itself, may be made into a new order.
Status RewriteStoredOrder(const OptionFamily& family) {
  if (Failed(family.unreadable)) return family.unreadable;
  const efi::Stored<Order> stored = ReadStoredOrder(family);
  if (stored.unreadable()) return stored.status();
  Order order;
  const auto append = [&order](uint16_t number) {
    if (!Contains(order, number)) order.push_back(number);
  };
  for (const uint16_t number : stored.value()) {
    if (const BootOptionRecord* option = family.Find(number); option && option->active()) append(number);
  }
  for (const BootOptionRecord& option : family.list) {
    if (option.active()) append(option.number);
  }
  for (const BootOptionRecord& option : family.list) append(option.number);
  MoveHiddenOptionsLast(family, order);
  return WriteStoredOrder(family, order);
}

void WriteCount(const efi::VariableName& variable, size_t count) {
  IgnoreError(efi::WriteValue(variable, efi::kBootServiceAccess, static_cast<uint16_t>(count)));
}

bool IsDisabled(const BootOptionRecord& option) { return !option.active() && !option.hidden(); }

// An order that names a deleted option again has been read anew, which drops the unsaved deletion.
void RestoreRemovedOptions(OptionFamily& family, const Order& order) {
  for (; !family.removed.empty(); family.removed.pop_back()) {
    auto& [listIndex, record] = family.removed.back();
    if (!Contains(order, record.number)) return;
    family.list.insert(family.list.begin() + static_cast<ptrdiff_t>(listIndex), std::move(record));
  }
}

void MarkDisabledOptions(OptionFamily& family, MutableByteSpan cached) {
  Order order = ParseOrder(cached);
  RestoreRemovedOptions(family, order);
  for (uint16_t& entry : order) {
    if (const BootOptionRecord* option = family.Find(entry); option && IsDisabled(*option)) {
      entry = family.disabledMarker;
    }
  }
  std::ranges::copy(OrderBytes(order), cached.begin());
}

Bytes ApplyOrderChange(const OptionFamily& family, uint16_t value, size_t offset) {
  Order order = ParseOrder(GetCachedVariableCopy(family.orderIndex));
  const size_t slot = offset / sizeof(uint16_t);
  if (slot >= order.size()) return {};
  ChangeOrderSlot(order, slot, value, family.disabledMarker, &family);
  return OrderBytes(order);
}

Status DeleteRemovedOptions(OptionFamily& family) {
  Status result = EFI_SUCCESS;
  for (const auto& removed : family.removed) {
    const Status status = efi::DeleteVariable({removed.record.variableName, efi::kGlobalVariableGuid});
    if (status != EFI_NOT_FOUND) KeepFirstFailure(result, status);
  }
  // After a failure they stay pending, so that the next save tries again.
  if (Succeeded(result)) family.removed.clear();
  return result;
}

// An option that cannot be read keeps what it has, and the save says that it failed.
Status StoreAttributes(const BootOptionRecord& option) {
  const efi::VariableName name{option.variableName, efi::kGlobalVariableGuid};
  efi::Stored<Bytes> variable = efi::ReadStored(name);
  if (variable.unreadable()) return variable.status();
  if (!variable.found() || variable.value().size() < sizeof(option.attributes)) return EFI_SUCCESS;
  if (ByteReader(variable.value()).U32() == option.attributes) return EFI_SUCCESS;
  std::ranges::copy(BytesOf(option.attributes), variable.value().begin());
  return efi::WriteVariable(name, efi::kNvBsRt, variable.value());
}

// So that one that cannot be read stops the save before anything is written.
Status CheckOptionsReadable(const OptionFamily& family) {
  for (const BootOptionRecord& option : family.list) {
    if (option.hidden()) continue;
    const efi::Stored<Bytes> stored = efi::ReadStored({option.variableName, efi::kGlobalVariableGuid});
    if (stored.unreadable()) return stored.status();
  }
  return EFI_SUCCESS;
}

// An option that is in neither order (a legacy one whose devices are gone) was never offered for editing.
Status StoreActiveBits(OptionFamily& family, const Order& cached, const Order& stored) {
  Status result = EFI_SUCCESS;
  for (BootOptionRecord& option : family.list) {
    if (option.hidden()) continue;
    if (Contains(cached, option.number)) {
      option.attributes |= kLoadOptionActive;
    } else if (Contains(stored, option.number)) {
      option.attributes &= ~kLoadOptionActive;
    }
    KeepFirstFailure(result, StoreAttributes(option));
  }
  return result;
}

// One that cannot be read may well exist.
bool OptionExists(const OptionFamily& family, uint16_t number) {
  return family.Find(number) ||
         !efi::ReadStored({family.VariableNameOf(number), efi::kGlobalVariableGuid}).absent();
}

// The cached order with the disabled options in the places of its markers. Where the list may lack options,
// the stored entries that it does not know keep their places at the end.
Order ResolveMarkers(const OptionFamily& family, const Order& cached, const Order& stored) {
  Order unlisted;
  for (const BootOptionRecord& option : family.list) {
    if (Contains(stored, option.number) && !Contains(cached, option.number))
      unlisted.push_back(option.number);
  }
  Order unknown;
  for (const uint16_t number : stored) {
    if (Failed(family.unreadable) && !family.Find(number) && !Contains(cached, number) &&
        !Contains(unknown, number) && OptionExists(family, number)) {
      unknown.push_back(number);
    }
  }
  Order order;
  auto next = unlisted.begin();
  for (const uint16_t entry : cached) {
    if (entry != family.disabledMarker) {
      if (OptionExists(family, entry)) order.push_back(entry);
    } else if (next != unlisted.end()) {
      order.push_back(*next++);
    }
  }
  order.insert(order.end(), next, unlisted.end());
  order.insert(order.end(), unknown.begin(), unknown.end());
  return order;
}

// The cached order is merged with the stored one, so neither may be missing for want of a read. The cache
// holds one entry for each option, so an empty one beside a list of options was not read.
Status SaveOrder(OptionFamily& family, ByteSpan cachedBytes) {
  if (!family.loaded) return EFI_SUCCESS;
  const Order cached = ParseOrder(cachedBytes);
  const efi::Stored<Order> storedOrder = ReadStoredOrder(family);
  if (storedOrder.unreadable()) return storedOrder.status();
  if (cached.empty() && !family.list.empty()) return EFI_DEVICE_ERROR;
  if (const Status status = CheckOptionsReadable(family); Failed(status)) return status;
  const Order& stored = storedOrder.value();

  Status result = DeleteRemovedOptions(family);
  KeepFirstFailure(result, StoreActiveBits(family, cached, stored));
  const Order order = ResolveMarkers(family, cached, stored);
  if (order != stored) {
    if (&family == &gBootOptions) SignalProtocolEvent(kBootOrderChangedMilestone);
    KeepFirstFailure(result, WriteStoredOrder(family, order));
  }
  return result;
}

// An order that the rewrite deleted must not live on in the cache.
void ReloadCachedOrder(const OptionFamily& family) {
  ReloadCachedVariable(family.orderIndex);
  if (family.list.empty() && Succeeded(family.unreadable) && family.orderIndex < gValueCache.size())
    gValueCache[family.orderIndex].clear();
}

// The cached order holds a marker where each disabled option stood. Those options, which it names nowhere
// else, take the markers' places in list order, as a save puts them; a marker left over names nothing. An
// option that the order did not name is no disabled one.
Order WithoutMarkers(const OptionFamily& family, const Order& cached) {
  Order unnamed;
  for (const BootOptionRecord& option : family.list) {
    if (IsDisabled(option) && !Contains(cached, option.number)) unnamed.push_back(option.number);
  }
  Order order;
  auto next = unnamed.begin();
  for (const uint16_t entry : cached) {
    if (entry != family.disabledMarker) {
      order.push_back(entry);
    } else if (next != unnamed.end()) {
      order.push_back(*next++);
    }
  }
  return order;
}

}  // namespace

// Booting goes on by the order last read when the stored one cannot be read now.
std::vector<uint16_t> ReadBootOrder(Status& unreadable) {
  const efi::Stored<Order> stored = ReadStoredOrder(gBootOptions);
  unreadable = stored.unreadable() ? stored.status() : EFI_SUCCESS;
  if (!stored.unreadable()) return stored.value();
  return WithoutMarkers(gBootOptions, ParseOrder(GetVariableValue(kBootOrderVariable)));
}

std::vector<uint16_t> ReadBootOrder() {
  Status unreadable = EFI_SUCCESS;
  return ReadBootOrder(unreadable);
}

Status WriteBootOrderVariables() {
  const Status status = RewriteStoredOrder(gBootOptions);
  IgnoreError(BuildLegacyDeviceGroups());
  ReloadCachedOrder(gBootOptions);
  ReloadCachedVariable(kLegacyOrderVariable);
  WriteCount(gBootOptions.countVariable, gBootOptionList.size());
  WriteCount(variables::kBootDeviceCount, CountBootDevices());
  return status;
}

Status WriteDriverOrderVariables() {
  const Status status = RewriteStoredOrder(gDriverOptions);
  WriteCount(gDriverOptions.countVariable, gDriverOptionList.size());
  ReloadCachedOrder(gDriverOptions);
  return status;
}

void MarkDisabledBootOptions(MutableByteSpan order) { MarkDisabledOptions(gBootOptions, order); }
void MarkDisabledDriverOptions(MutableByteSpan order) { MarkDisabledOptions(gDriverOptions, order); }

Bytes ApplyBootOrderChange(uint16_t value, size_t offset) {
  return ApplyOrderChange(gBootOptions, value, offset);
}

Bytes ApplyDriverOrderChange(uint16_t value, size_t offset) {
  return ApplyOrderChange(gDriverOptions, value, offset);
}

Status SaveBootOrder(ByteSpan cached) { return SaveOrder(gBootOptions, cached); }
Status SaveDriverOrder(ByteSpan cached) { return SaveOrder(gDriverOptions, cached); }

}  // namespace zentor
