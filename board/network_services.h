// What the internet update needs of a board beyond the network stack of the virtual PC's firmware.
#pragma once

namespace board {

// Sets every adapter's default address on request, and gives each the older IP4 Config protocol.
void InstallIpConfiguration();

// The REST protocol and its progress counters. The virtual board has no certificates to check a server
// against, so it fetches an https URL as plain HTTP, from the address in the request's "HostIP" header.
void InstallRest();

}  // namespace board
