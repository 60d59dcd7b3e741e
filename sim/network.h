// Network adapters with the firmware's protocols on them. There is no wire: a test says what lies beyond an
// adapter at the level of each protocol, and reads what was sent there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "efi/protocols/http.h"
#include "efi/protocols/ip4.h"
#include "sim/firmware.h"

namespace sim {

using efi::Ipv4Address;

struct Lease {
  Ipv4Address address;
  Ipv4Address mask;
  Ipv4Address router;
};

struct Datagram {
  Ipv4Address source;
  Ipv4Address destination;
  uint16_t port;
  std::optional<Ipv4Address> gateway;
  Bytes data;
};

struct HttpRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
};

struct HttpReply {
  // kRunsDryHalfway: from then on each piece is empty.
  enum class Ending { kComplete, kStallsHalfway, kClosesHalfway, kRunsDryHalfway };

  efi::HttpStatus status = efi::HttpStatus::kOk;
  Bytes body;
  Ending ending = Ending::kComplete;
};

struct Adapter {
  static constexpr efi::MacAddress kAddress = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};

  // What is out there. Whatever is left unset stays silent.
  std::optional<Lease> lease;
  bool dhcpGivesUp = false;  // Without a lease, the client reports that it is done all the same.
  std::function<std::optional<Bytes>(const Datagram&)> answerDatagram;
  std::optional<Ipv4Address> webServer;  // Accepts connections to port 80.
  std::function<HttpReply(const HttpRequest&)> answerRequest;
  std::function<void(ByteSpan frame)> onFrame;

  // An Ethernet frame arrives, a millisecond from now.
  void Deliver(Bytes frame);

  std::vector<Datagram> datagrams;
  std::vector<HttpRequest> requests;
  std::vector<Bytes> frames;
  std::optional<efi::Ip4Config2::ManualAddress> defaultAddress;

  // Protocol instances that were made and not destroyed, and received buffers that were not recycled.
  size_t instances = 0;
  size_t lentBuffers = 0;
};

Adapter& AddAdapter();

}  // namespace sim
