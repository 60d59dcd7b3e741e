// Builds the boot and driver option lists from NVRAM, and takes options out of them for setup.
#include <algorithm>

#include "base/format.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/unicode_collation.h"
#include "engine/value_cache.h"
#include "include/boot_flow.h"
#include "include/boot_manager.h"
#include "include/protocols/post_manager.h"
#include "include/string_lookup.h"
#include "platform/boot/disk_names.h"
#include "platform/boot/hot_keys.h"
#include "platform/boot/load_option.h"
#include "platform/boot/option_family.h"
#include "platform/boot/option_order.h"

namespace zentor {
namespace {

constexpr uint16_t kFirstMarker = 0xFFFF;

}  // namespace

std::vector<BootOptionRecord> gBootOptionList;
std::vector<BootOptionRecord> gDriverOptionList;
uint16_t gDisabledBootMarker = kFirstMarker;
uint16_t gDisabledDriverMarker = kFirstMarker;
bool gHideHiddenOptions = false;

OptionFamily gBootOptions = {
    .list = gBootOptionList,
    .disabledMarker = gDisabledBootMarker,
    .prefix = u"Boot",
    .orderVariable = variables::kBootOrder,
    .countVariable = variables::kBootOptionCount,
    .orderIndex = kBootOrderVariable,
    .countIndex = kBootOptionCountVariable,
};

OptionFamily gDriverOptions = {
    .list = gDriverOptionList,
    .disabledMarker = gDisabledDriverMarker,
    .prefix = u"Driver",
    .orderVariable = variables::kDriverOrder,
    .countVariable = variables::kDriverOptionCount,
    .orderIndex = kDriverOrderVariable,
    .countIndex = kDriverOptionCountVariable,
};

BootOptionRecord* OptionFamily::Find(uint16_t number) const {
  const auto found = std::ranges::find(list, number, &BootOptionRecord::number);
  return found == list.end() ? nullptr : &*found;
}

bool OptionFamily::IsHidden(uint16_t number) const {
  const BootOptionRecord* option = Find(number);
  return option && option->hidden();
}

std::u16string OptionFamily::VariableNameOf(uint16_t number) const {
  return Format(u"%s%04X", prefix, number);
}

BootOptionRecord* FindBootOption(uint16_t number) { return gBootOptions.Find(number); }
BootOptionRecord* FindDriverOption(uint16_t number) { return gDriverOptions.Find(number); }

namespace {

void Clear(OptionFamily& family) {
  family.list.clear();
  family.removed.clear();
  family.disabledMarker = kFirstMarker;
  family.loaded = false;
  family.unreadable = EFI_SUCCESS;
}

void AddOptionIfNamed(OptionFamily& family, const std::u16string& name) {
  const auto number = MatchNumberedName(name, family.prefix);
  if (!number || family.Find(*number)) return;
  const efi::Stored<Bytes> stored = efi::ReadStored({name, efi::kGlobalVariableGuid});
  if (stored.unreadable()) KeepFirstFailure(family.unreadable, stored.status());
  auto option = stored.found() ? ParseLoadOption(stored.value()) : std::nullopt;
  if (!option) return;
  option->number = *number;
  option->variableName = name;
  family.list.push_back(std::move(*option));
}

// Without a list of all variables, the options that the orders name can still boot.
void ReadOrderedOptions(OptionFamily& family, Status listingFailure) {
  family.unreadable = listingFailure;
  const efi::Stored<Order> order = ReadStoredOrder(family);
  if (!order.found()) return;
  for (const uint16_t number : order.value()) AddOptionIfNamed(family, family.VariableNameOf(number));
}

void ScanAllVariables() {
  const auto variables = efi::ListAllVariables();
  if (!variables) {
    // The hot keys read when the console arrived stay.
    ReadOrderedOptions(gBootOptions, EFI_DEVICE_ERROR);
    ReadOrderedOptions(gDriverOptions, EFI_DEVICE_ERROR);
    return;
  }
  gBootHotKeys.clear();
  for (const efi::ListedVariable& variable : *variables) {
    if (variable.vendor != efi::kGlobalVariableGuid) continue;
    AddOptionIfNamed(gBootOptions, variable.name);
    AddOptionIfNamed(gDriverOptions, variable.name);
    AddBootHotKey(variable.name);
  }
}

void ReadFirstBootOption() {
  const Order order = ParseOrder(GetVariableValue(kBootOrderVariable));
  if (!order.empty()) AddOptionIfNamed(gBootOptions, gBootOptions.VariableNameOf(order.front()));
}

void AppendDiskSizes() {
  for (BootOptionRecord& option : gBootOptionList) {
    if (const auto suffix = GetDeviceSizeSuffix(option.path)) {
      option.description = WithoutTrailingBlanks(option.description) + *suffix;
    }
  }
}

void FinishLoading(OptionFamily& family) {
  while (family.disabledMarker > 0 && family.Find(family.disabledMarker)) --family.disabledMarker;
  family.loaded = true;
}

// False when the option is not one that setup may delete.
bool RemoveOption(OptionFamily& family, uint16_t number) {
  BootOptionRecord* option = family.Find(number);
  Order order = ParseOrder(GetCachedVariableCopy(family.orderIndex));
  if (!option || option->IsLegacy() || order.empty()) return false;

  // A disabled option stands in the cached order as a marker.
  auto place = std::ranges::find(order, number);
  if (place == order.end()) place = std::ranges::find(order, family.disabledMarker);
  if (place != order.end()) order.erase(place);

  const size_t listIndex = option - family.list.data();
  family.removed.push_back({listIndex, std::move(*option)});
  family.list.erase(family.list.begin() + static_cast<ptrdiff_t>(listIndex));

  MoveHiddenOptionsLast(family, order);
  gValueCache[family.orderIndex] = OrderBytes(order);
  gValuesChanged = true;
  return true;
}

Status SetCachedCount(VariableIndex index, size_t count) {
  return SetQuestionNumber(index, 0, sizeof(uint16_t), count);
}

Status DeleteOption(OptionFamily& family, uint16_t number, StringId successMessage) {
  auto* postManager = efi::Locate<PostManagerProtocol>();
  if (!postManager) return EFI_NOT_FOUND;
  if (!RemoveOption(family, number)) return EFI_UNSUPPORTED;

  Status status = SetCachedCount(family.countIndex, family.list.size());
  if (&family == &gBootOptions) status = SetCachedCount(kBootDeviceCountVariable, CountBootDevices());
  if (Failed(status)) return status;

  uint8_t selection = 0;
  IgnoreError(postManager->ShowInfoBox(GetHiiString(StringId::kOptionDeletedTitle).c_str(),
                                       GetHiiString(successMessage).c_str(), MsgBoxType::kOk, &selection));
  return EFI_SUCCESS;
}

}  // namespace

Status LoadBootOptions() {
  Clear(gBootOptions);
  Clear(gDriverOptions);
  if (!efi::LocateUnicodeCollation()) return EFI_NOT_FOUND;

  // A flow that cannot be read is taken for none: the full scan is what a normal boot does.
  const efi::Stored<BootFlow> flow = ReadBootFlowVariable();
  const bool fastBoot = flow.found() && flow.value() == BootFlow::kFastBoot;
  if (fastBoot) {
    gBootHotKeys.clear();
    ReadFirstBootOption();
  } else {
    ScanAllVariables();
  }
  AppendDiskSizes();
  FinishLoading(gBootOptions);
  FinishLoading(gDriverOptions);
  if (fastBoot) return EFI_SUCCESS;

  const Status bootStatus = WriteBootOrderVariables();
  const Status driverStatus = WriteDriverOrderVariables();
  return Failed(bootStatus) ? bootStatus : driverStatus;
}

Status DeleteBootOption(uint16_t number) {
  return DeleteOption(gBootOptions, number, StringId::kBootOptionDeleted);
}

Status DeleteDriverOption(uint16_t number) {
  return DeleteOption(gDriverOptions, number, StringId::kDriverOptionDeleted);
}

}  // namespace zentor
