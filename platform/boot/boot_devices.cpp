#include "platform/boot/boot_devices.h"

#include "engine/value_cache.h"
#include "platform/boot/legacy_groups.h"
#include "platform/boot/option_order.h"

namespace zentor {
namespace {

size_t DeviceCount(const BootOptionRecord& option) {
  return option.IsLegacy() ? option.legacyDevices.size() : 1;
}

}  // namespace

std::optional<BootDevice> FindBootDevice(uint16_t index) {
  size_t remaining = index;
  for (BootOptionRecord& option : gBootOptionList) {
    if (remaining < DeviceCount(option)) return BootDevice{option, remaining};
    remaining -= DeviceCount(option);
  }
  return std::nullopt;
}

uint16_t CountBootDevices() {
  size_t count = 0;
  for (const BootOptionRecord& option : gBootOptionList) count += DeviceCount(option);
  return static_cast<uint16_t>(count);
}

std::u16string GetBootOptionDisplayName(const BootOptionRecord& option) {
  return option.IsLegacy() ? GetLegacyGroupDisplayName(option) : option.description;
}

std::u16string* GetBootDeviceName(uint16_t index) {
  const auto device = FindBootDevice(index);
  if (!device || (gHideHiddenOptions && device->option.hidden())) return nullptr;
  BootOptionRecord& option = device->option;
  return option.IsLegacy() ? &option.legacyDevices[device->position].name : &option.description;
}

bool IsBootOptionDisabled(const BootOptionRecord& option, bool edited) {
  if (!edited) return !option.active();
  return !Contains(ParseOrder(GetCachedVariableCopy(kBootOrderVariable)), option.number);
}

bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t position, bool edited) {
  const auto group = CachedLegacyGroup(option);
  if (IsBootOptionDisabled(option, edited) || !group || position >= option.legacyDevices.size()) return true;
  if (edited) return !Contains(group->entries, option.legacyDevices[position].bbsIndex);
  return position >= group->entries.size() || IsDisabledEntry(group->entries[position]);
}

bool IsBootDeviceDisabled(uint16_t index, bool edited) {
  const auto device = FindBootDevice(index);
  if (!device) return false;
  return device->option.IsLegacy() ? IsLegacyDeviceDisabled(device->option, device->position, edited)
                                   : IsBootOptionDisabled(device->option, edited);
}

}  // namespace zentor
