// The Link Control Protocol: opens the link, and learns how the peer wants us to log in.
#pragma once

#include "update/net/ppp_negotiation.h"

namespace zentor {

class LCPService final : public PppNegotiation {
 public:
  explicit LCPService(PppSender& sender);

  // PAP or CHAP; nothing when the peer asks for no login.
  std::optional<PppProtocol> authentication() const { return authentication_; }

  // Tells the peer that we do not speak the protocol of this frame.
  void LCP_Send_Protocol_Reject(ByteSpan frame);

 private:
  Bytes RequestOptions() const override;
  size_t MinimumValueSize(uint8_t type) const override;
  bool CheckRequest(const PppPacket& packet, const PppOptions& options) override;
  void OnConfigureNak(const PppPacket& packet, const PppOptions& options) override;
  void OnConfigureReject(const PppOptions& options) override;
  void OnOtherCode(const PppPacket& packet) override;

  bool IsOurMagicNumber(const PppOption& option) const;
  void LCP_Send_Echo_Reply(const PppPacket& packet);

  const uint32_t magicNumber_;
  std::optional<PppProtocol> authentication_;
};

}  // namespace zentor
