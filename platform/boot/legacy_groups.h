// Gives each legacy boot option its group of "LegacyDevOrder", and with it its devices.
#pragma once

#include <optional>
#include <string>

#include "efi/variables.h"
#include "include/boot_options.h"
#include "platform/boot/legacy_order_format.h"

namespace zentor {

// The device paths, back to back, of the devices that stay disabled from one boot to the next.
inline constexpr efi::VariableName kDisabledDevices{u"DisabledDevs",
                                                    "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};

// Also rewrites both orders, without the legacy options and groups that have no counterpart.
Status BuildLegacyDeviceGroups();

// The option's group as setup has edited it; nothing when it has none.
std::optional<LegacyDevOrderGroup> CachedLegacyGroup(const BootOptionRecord& option);

std::u16string GetLegacyGroupDisplayName(const BootOptionRecord& option);

}  // namespace zentor
