// The IPv4 addresses that the steps of a connection hand on to one another.
#pragma once

#include "efi/protocols/network.h"

namespace zentor {

using efi::Ipv4Address;

// Set by whoever brought the link up, before a DNS context is made.
extern Ipv4Address gDnsServerAddress;
extern Ipv4Address gDnsStationAddress;

// Set by the DNS client for the HTTP client.
extern Ipv4Address gServerAddress;
extern Ipv4Address gGatewayAddress;

}  // namespace zentor
