// TCP over IPv4, as far as opening and closing a connection goes.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

// Times are in seconds.
struct Tcp4Options {
  uint32_t receiveBufferSize;
  uint32_t sendBufferSize;
  uint32_t maxSynBackLog;
  uint32_t connectionTimeout;
  uint32_t dataRetries;
  uint32_t finTimeout;
  uint32_t timeWaitTimeout;
  uint32_t keepAliveProbes;
  uint32_t keepAliveTime;
  uint32_t keepAliveInterval;
  Boolean enableNagle;
  Boolean enableTimeStamp;
  Boolean enableWindowScaling;
  Boolean enableSelectiveAck;
  Boolean enablePathMtuDiscovery;
};

struct Tcp4AccessPoint {
  Boolean useDefaultAddress;
  Ipv4Address station;
  Ipv4Address mask;
  uint16_t stationPort;
  Ipv4Address remote;
  uint16_t remotePort;
  Boolean active;
};

struct Tcp4Config {
  uint8_t typeOfService;
  uint8_t timeToLive;
  Tcp4AccessPoint accessPoint;
  const Tcp4Options* options;
};
static_assert(sizeof(Tcp4Config) == 32);

struct Tcp4CloseToken : CompletionToken {
  Boolean abort;
};

struct Tcp4 {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
  void* getModeData;
  Status(EFIAPI* Configure)(Tcp4* self, const Tcp4Config* config);
  Status(EFIAPI* Routes)(Tcp4* self, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Connect)(Tcp4* self, CompletionToken* token);
  void* accept;
  void* transmit;
  void* receive;
  Status(EFIAPI* Close)(Tcp4* self, Tcp4CloseToken* token);
  void* cancel;
  Status(EFIAPI* Poll)(Tcp4* self);
};

}  // namespace efi
