// The wired link: the station's addresses from a DHCP server.
#pragma once

#include "base/bytes.h"
#include "include/protocols/network_client.h"
#include "update/net/addresses.h"

namespace zentor {

extern ZentorCableProtocol gCableProtocol;

// Fills `config` with the addresses and a new route table that holds the default route.
Status FillRouteConfig(NetRouteConfig& config, Ipv4Address station, Ipv4Address mask, Ipv4Address gateway);

}  // namespace zentor
