#include "base/ipv4_text.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"

namespace zentor {

std::string Ipv4Text(const efi::Ipv4Address& address) {
  return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

std::optional<efi::Ipv4Address> ParseIpv4(std::u16string_view text) {
  constexpr std::u16string_view kBlanks = u" \t\n\r";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  const auto octets = Split(text.substr(0, text.find_first_of(kBlanks)), u'.');

  efi::Ipv4Address address;
  if (octets.size() != address.size()) return std::nullopt;
  for (size_t i = 0; i < address.size(); ++i) {
    const auto value = ParseUnsigned(octets[i]);
    if (!value || *value > UINT8_MAX) return std::nullopt;
    address[i] = static_cast<uint8_t>(*value);
  }
  return address;
}

}  // namespace zentor
