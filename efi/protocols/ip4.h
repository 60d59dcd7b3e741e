// IPv4 itself, and the two generations of the protocol that holds an adapter's default address.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

// Only ever opened, so its members are not declared.
struct Ip4 {
  static constexpr Guid kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr Guid kBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};

struct Ip4Route {
  Ipv4Address subnet;
  Ipv4Address mask;
  Ipv4Address gateway;
};

struct Ip4ConfigData {
  Ipv4Address station;
  Ipv4Address mask;
  uint32_t routeCount;
  Ip4Route* routes;
};
static_assert(sizeof(Ip4ConfigData) == 24);

struct Ip4Config {
  static constexpr Guid kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
  Status(EFIAPI* Start)(Ip4Config* self, EventHandle done, EventHandle reconfigured);
  Status(EFIAPI* Stop)(Ip4Config* self);
  Status(EFIAPI* GetData)(Ip4Config* self, size_t* size, Ip4ConfigData* data);
};

struct Ip4Config2 {
  static constexpr Guid kGuid = "5B446ED1-E30B-4FAA-871A-3654ECA36080"_guid;
  enum class Item : uint32_t { kInterfaceInfo, kPolicy, kManualAddress, kGateway, kDnsServer };
  enum class Policy : uint32_t { kStatic, kDhcp };
  struct ManualAddress {
    Ipv4Address address;
    Ipv4Address mask;
  };
  Status(EFIAPI* SetData)(Ip4Config2* self, Item item, size_t size, const void* data);
  Status(EFIAPI* GetData)(Ip4Config2* self, Item item, size_t* size, void* data);
};

}  // namespace efi
