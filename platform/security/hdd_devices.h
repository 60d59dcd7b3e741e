// The drives that can be locked with a password, and the commands sent to them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "include/protocols/hdd_security.h"

namespace zentor {

// Brings the list up to date. It is good until the next call.
std::span<HddSecurityDeviceRecord> EnumerateHddSecurityDevices();
HddSecurityDeviceRecord* GetHddSecurityDevice(size_t index);

// Empty for a bus that we do not know.
std::u16string GetHddModelName(const HddSecurityProtocol& security);

std::optional<uint16_t> ReadHddStatus(const HddSecurityDeviceRecord& drive);
std::optional<uint32_t> ReadHddPasswordFlags(const HddSecurityDeviceRecord& drive);

// EFI_ACCESS_DENIED when the drive refuses.
efi::Status UnlockHdd(std::u16string_view text, HddSecurityDeviceRecord& drive, HddPasswordKind kind);

// An empty text removes the password, with the one that was last accepted.
bool SetHddPassword(std::u16string_view text, HddSecurityDeviceRecord& drive, HddPasswordKind kind);

bool IsHddSecurityFrozen();

}  // namespace zentor
