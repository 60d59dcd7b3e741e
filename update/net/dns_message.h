// A DNS query for one name's IPv4 address, and the strict check of its reply (RFC 1035).
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "update/net/addresses.h"

namespace zentor {

// Nothing for a name with an empty label, one above 31 characters, or a query above 128 bytes.
std::optional<Bytes> DNS_BuildQuery(uint16_t transactionId, std::string_view name);

// The first address in a reply to `query`. The reason for a refusal is logged.
std::optional<Ipv4Address> DNS_CheckResponse(ByteSpan query, ByteSpan reply);

}  // namespace zentor
