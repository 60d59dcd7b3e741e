// PPP's control packets and their options (RFC 1661), and the sender through which all its protocols speak.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/byte_writer.h"

namespace zentor {

// All that a PPPoE frame has room for.
inline constexpr uint16_t kPppMru = 1492;

enum class PppProtocol : uint16_t {
  kIp = 0x0021,
  kIpcp = 0x8021,
  kLcp = 0xC021,
  kPap = 0xC023,
  kChap = 0xC223
};

// Of LCP and IPCP. The authentication protocols give the first four other meanings.
enum class PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

// Views into the frame that it came in.
struct PppPacket {
  PppProtocol protocol;
  PppCode code;
  uint8_t identifier;
  ByteSpan data;
  ByteSpan whole;
};
// Nothing when its length does not fit the frame.
std::optional<PppPacket> ParsePppPacket(PppProtocol protocol, ByteSpan information);

struct PppOption {
  uint8_t type;
  ByteSpan value;
};
using PppOptions = std::vector<PppOption>;
// Nothing when any length is wrong.
std::optional<PppOptions> ParsePppOptions(ByteSpan data);
void AppendPppOption(ByteWriter& out, const PppOption& option);

class PppSender {
 public:
  // Takes a whole PPP frame: the protocol field, then the packet.
  using Transmit = std::function<void(ByteSpan frame)>;

  explicit PppSender(Transmit transmit) : transmit_(std::move(transmit)) {}

  // With the next identifier.
  void Request(PppProtocol protocol, PppCode code, ByteSpan data);
  void Reply(const PppPacket& received, PppCode code, ByteSpan data);
  // Data that would not fit a frame is cut.
  void Send(PppProtocol protocol, PppCode code, uint8_t identifier, ByteSpan data);

 private:
  Transmit transmit_;
  uint8_t lastIdentifier_ = 0;
};

}  // namespace zentor
