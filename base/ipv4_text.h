// IPv4 addresses in dotted-decimal form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "efi/protocols/network.h"

namespace zentor {

std::string Ipv4Text(const efi::Ipv4Address& address);

// Blanks may come before the address, and anything at all after a blank that follows it.
std::optional<efi::Ipv4Address> ParseIpv4(std::u16string_view text);

}  // namespace zentor
