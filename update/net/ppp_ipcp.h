// The IP Control Protocol (RFC 1332) with the DNS options of RFC 1877: obtains the station's addresses.
#pragma once

#include "update/net/addresses.h"
#include "update/net/ppp_negotiation.h"

namespace zentor {

class IPCPService final : public PppNegotiation {
 public:
  // The link is of no use without IP, so `link` stops whenever this negotiation does.
  IPCPService(PppSender& sender, PppNegotiation& link, Ipv4Address primaryDns, Ipv4Address secondaryDns);

  Ipv4Address address() const { return address_.value; }
  Ipv4Address primaryDns() const { return primaryDns_.value; }

 private:
  struct AddressOption {
    uint8_t type;
    Ipv4Address value{};
    bool wanted = true;
    bool assigned = false;  // By the peer's answer to our own request.
  };

  Bytes RequestOptions() const override;
  size_t MinimumValueSize(uint8_t type) const override;
  bool CheckRequest(const PppPacket& packet, const PppOptions& options) override;
  void OnConfigureNak(const PppPacket& packet, const PppOptions& options) override;
  void OnConfigureReject(const PppOptions& options) override;
  void OnOtherCode(const PppPacket& packet) override;
  void Finish(PppState state) override;

  AddressOption* Find(uint8_t type);

  PppNegotiation& link_;
  AddressOption address_;
  AddressOption primaryDns_;
  AddressOption secondaryDns_;
};

}  // namespace zentor
