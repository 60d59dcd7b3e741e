// Names for legacy boot devices, which have no load option of their own to describe them.
#pragma once

#include <optional>
#include <string>

#include "platform/boot/bbs_table.h"

namespace zentor {

// The BBS table's description of the device, or else its connection and class; then its size.
std::u16string GetLegacyDeviceName(const BbsTable& table, uint16_t bbsIndex);

// How the device is connected, by the last messaging node of its path that has a name.
std::optional<std::u16string> GetMessagingNodeName(const efi::DevicePath& path, uint16_t bbsIndex,
                                                   std::span<const efi::HddInfo> channels);

}  // namespace zentor
