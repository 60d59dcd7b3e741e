// Managed Network: whole frames in and out of an adapter that several users share.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

struct MnpConfig {
  uint32_t receiveQueueTimeout;
  uint32_t transmitQueueTimeout;
  uint16_t etherTypeFilter;
  Boolean unicast;
  Boolean multicast;
  Boolean broadcast;
  Boolean promiscuous;
  Boolean flushQueuesOnReset;
  Boolean timestamps;
  Boolean disableBackgroundPolling;
};

struct SimpleNetworkMode {
  uint32_t state;
  uint32_t addressSize;
  uint32_t mediaHeaderSize;
  uint32_t maxPacketSize;
  uint32_t nvramAndFilters[6];
  MacAddress multicastFilters[16];
  MacAddress currentAddress;
  MacAddress broadcastAddress;
  MacAddress permanentAddress;
  uint8_t interfaceType;
  Boolean capabilities[4];
};
static_assert(sizeof(SimpleNetworkMode) == 656);

// The driver's, until `recycle` is signalled.
struct MnpReceiveData {
  Time time;
  EventHandle recycle;
  uint32_t packetSize;
  uint32_t headerSize;
  uint32_t addressSize;
  uint32_t dataSize;
  Boolean broadcast;
  Boolean multicast;
  Boolean promiscuous;
  uint16_t etherType;
  const void* destination;
  const void* source;
  const void* header;
  const void* data;
};
static_assert(sizeof(MnpReceiveData) == 80);

// Without a destination, the fragment starts with a header of `headerSize` bytes.
struct MnpTransmitData {
  MacAddress* destination;
  MacAddress* source;
  uint16_t etherType;
  uint32_t dataSize;
  uint16_t headerSize;
  uint16_t fragmentCount;
  Fragment fragment;
};
static_assert(sizeof(MnpTransmitData) == 48);

struct MnpToken : CompletionToken {
  union {
    MnpReceiveData* received;
    MnpTransmitData* transmit;
  };
};

struct ManagedNetwork {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  Status(EFIAPI* GetModeData)(ManagedNetwork* self, MnpConfig* config, SimpleNetworkMode* mode);
  Status(EFIAPI* Configure)(ManagedNetwork* self, const MnpConfig* config);
  void* multicastIpToMac;
  void* groups;
  Status(EFIAPI* Transmit)(ManagedNetwork* self, MnpToken* token);
  Status(EFIAPI* Receive)(ManagedNetwork* self, MnpToken* token);
  Status(EFIAPI* Cancel)(ManagedNetwork* self, MnpToken* token);
};

}  // namespace efi
