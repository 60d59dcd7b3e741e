#include "update/net/ppp_lcp.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "update/net/net_log.h"
#include "update/net/net_random.h"

namespace zentor {
namespace {

using enum PppState;

enum LcpOption : uint8_t {
  kMru = 1,
  kControlCharacterMap = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressFieldCompression = 8,
  kChecksumAlternatives = 9,
};

bool IsKnownOption(uint8_t type) {
  static constexpr uint8_t kKnown[] = {kMru,
                                       kControlCharacterMap,
                                       kAuthenticationProtocol,
                                       kMagicNumber,
                                       kProtocolFieldCompression,
                                       kAddressFieldCompression,
                                       kChecksumAlternatives};
  return std::ranges::count(kKnown, type) > 0;
}

void AppendNewMagicNumber(ByteWriter& out) {
  AppendPppOption(out, {kMagicNumber, ByteWriter().U32Be(NetRandom()).bytes()});
}

}  // namespace

LCPService::LCPService(PppSender& sender)
    : PppNegotiation(sender, PppProtocol::kLcp), magicNumber_(NetRandom()) {}

Bytes LCPService::RequestOptions() const {
  ByteWriter options;
  AppendPppOption(options, {kMru, ByteWriter().U16Be(kPppMru).bytes()});
  if (magicNumber_ != 0) AppendPppOption(options, {kMagicNumber, BytesOf(NetRandom())});
  return options.Take();
}

size_t LCPService::MinimumValueSize(uint8_t type) const {
  if (type == kMru || type == kAuthenticationProtocol) return sizeof(uint16_t);
  return type == kMagicNumber ? sizeof(uint32_t) : 0;
}

// Which would mean that the line is looped back.
bool LCPService::IsOurMagicNumber(const PppOption& option) const {
  return option.type == kMagicNumber && ByteReader(option.value).U32() == magicNumber_;
}

bool LCPService::CheckRequest(const PppPacket& packet, const PppOptions& options) {
  NetLog("LCP_Configure_Req_Check\n");
  ByteWriter naks;
  ByteWriter rejects;
  authentication_.reset();
  for (const PppOption& option : options) {
    if (!IsKnownOption(option.type)) AppendPppOption(rejects, option);
    if (IsOurMagicNumber(option)) AppendNewMagicNumber(naks);
    if (option.type != kAuthenticationProtocol) continue;

    const PppProtocol wanted{ByteReader(option.value).U16Be()};
    if (wanted == PppProtocol::kChap || wanted == PppProtocol::kPap) {
      NetLog(wanted == PppProtocol::kChap ? "PPP_CHAP_PROTOCOL\n" : "PPP_PAP_PROTOCOL\n");
      authentication_ = wanted;
    } else {
      AppendPppOption(naks,
                      {option.type, ByteWriter().U16Be(static_cast<uint16_t>(PppProtocol::kPap)).bytes()});
    }
  }

  if (naks.size() > 0) {
    sender().Reply(packet, PppCode::kConfigureNak, naks.bytes());
  } else if (rejects.size() > 0) {
    sender().Reply(packet, PppCode::kConfigureReject, rejects.bytes());
  } else {
    sender().Reply(packet, PppCode::kConfigureAck, packet.data);
    return true;
  }
  return false;
}

void LCPService::OnConfigureNak(const PppPacket& packet, const PppOptions& options) {
  const bool loopedBack =
      std::ranges::any_of(options, [this](const auto& option) { return IsOurMagicNumber(option); });
  if (loopedBack) {
    ByteWriter nak;
    AppendNewMagicNumber(nak);
    sender().Reply(packet, PppCode::kConfigureNak, nak.bytes());
  }
  if (state() == kRequestSent ? loopedBack : !loopedBack) Renegotiate();
}

void LCPService::OnConfigureReject(const PppOptions&) {
  if (state() == kAckReceived || state() == kOpened) Renegotiate();
}

void LCPService::LCP_Send_Echo_Reply(const PppPacket& packet) {
  if (IsTerminating() || packet.data.size() < sizeof(magicNumber_)) return;
  sender().Reply(packet, PppCode::kEchoReply,
                 ByteWriter().U32(magicNumber_).Append(packet.data.subspan(sizeof(magicNumber_))).bytes());
}

void LCPService::OnOtherCode(const PppPacket& packet) {
  switch (packet.code) {
    case PppCode::kCodeReject:
      if (state() == kOpened) return Terminate();
      return Finish(state() == kClosing ? kClosed : kStopped);
    case PppCode::kEchoRequest: return LCP_Send_Echo_Reply(packet);
    case PppCode::kEchoReply:
      if (state() != kOpened) RejectCode(packet);
      return;
    case PppCode::kDiscardRequest: return;
    default: return RejectCode(packet);
  }
}

void LCPService::LCP_Send_Protocol_Reject(ByteSpan frame) {
  const uint8_t identifier = ByteReader(frame).Skip(sizeof(PppProtocol) + sizeof(PppCode)).U8();
  sender().Send(PppProtocol::kLcp, PppCode::kProtocolReject, identifier, frame);
}

}  // namespace zentor
