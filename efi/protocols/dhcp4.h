// The DHCP client for IPv4, as far as obtaining a lease goes.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

enum class Dhcp4State : uint32_t { kStopped, kInit, kSelecting, kRequesting, kBound };

struct Dhcp4Config {
  uint32_t discoverTries;
  uint32_t* discoverTimeouts;
  uint32_t requestTries;
  uint32_t* requestTimeouts;
  Ipv4Address clientAddress;
  void* callback;
  void* callbackContext;
  uint32_t optionCount;
  const uint8_t* const* options;  // Each as on the wire: code, length, data.
};

struct Dhcp4Mode {
  Dhcp4State state;
  Dhcp4Config config;
  Ipv4Address client;
  MacAddress clientMac;
  Ipv4Address server;
  Ipv4Address router;
  Ipv4Address mask;
  uint32_t leaseTime;
  void* reply;
};
static_assert(sizeof(Dhcp4Mode) == 144);

struct Dhcp4 {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
  Status(EFIAPI* GetModeData)(Dhcp4* self, Dhcp4Mode* mode);
  Status(EFIAPI* Configure)(Dhcp4* self, const Dhcp4Config* config);
  Status(EFIAPI* Start)(Dhcp4* self, EventHandle done);
};

}  // namespace efi
