// UDP over IPv4.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

struct Udp4Config {
  Boolean acceptBroadcast;
  Boolean acceptPromiscuous;
  Boolean acceptAnyPort;
  Boolean allowDuplicatePort;
  uint8_t typeOfService;
  uint8_t timeToLive;
  Boolean doNotFragment;
  uint32_t receiveTimeout;
  uint32_t transmitTimeout;
  Boolean useDefaultAddress;
  Ipv4Address station;
  Ipv4Address mask;
  uint16_t stationPort;
  Ipv4Address remote;
  uint16_t remotePort;
};
static_assert(sizeof(Udp4Config) == 36);

struct Udp4Session {
  Ipv4Address source;
  uint16_t sourcePort;
  Ipv4Address destination;
  uint16_t destinationPort;
};

struct Udp4TransmitData {
  Udp4Session* session;
  Ipv4Address* gateway;
  uint32_t size;
  uint32_t fragmentCount;
  Fragment fragment;
};

// The driver's, until `recycle` is signalled. Further fragments follow the first.
struct Udp4ReceiveData {
  Time time;
  EventHandle recycle;
  Udp4Session session;
  uint32_t size;
  uint32_t fragmentCount;
  Fragment fragment;
};
static_assert(sizeof(Udp4ReceiveData) == 64);

struct Udp4Token : CompletionToken {
  union {
    Udp4ReceiveData* received;
    Udp4TransmitData* transmit;
  };
};

struct Udp4 {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;
  Status(EFIAPI* GetModeData)(Udp4* self, Udp4Config* config, void* ip4, void* mnp, void* snp);
  Status(EFIAPI* Configure)(Udp4* self, const Udp4Config* config);
  void* groups;
  Status(EFIAPI* Routes)(Udp4* self, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Udp4* self, Udp4Token* token);
  Status(EFIAPI* Receive)(Udp4* self, Udp4Token* token);
  Status(EFIAPI* Cancel)(Udp4* self, Udp4Token* token);
  Status(EFIAPI* Poll)(Udp4* self);
};

}  // namespace efi
