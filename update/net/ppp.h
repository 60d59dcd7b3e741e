// PPP as a client: hands each received frame to its protocol, and runs the phases from opening the link
// through the login to having an address.
#pragma once

#include "include/protocols/network_client.h"
#include "update/net/ppp_ipcp.h"
#include "update/net/ppp_lcp.h"
#include "update/net/ppp_login.h"

namespace zentor {

class PPPService {
 public:
  PPPService(const PPPOEConfig& config, PppSender::Transmit transmit);

  // These two are called at TPL_CALLBACK, as the carrier comes and goes and as frames arrive.
  void SetCarrier(bool present);
  void PPP_Interpret(ByteSpan frame);

  // Waits for each phase while frames arrive. EFI_INVALID_PARAMETER when the login is refused,
  // EFI_UNSUPPORTED when a negotiation fails, the peer falls silent or the carrier is lost.
  Status Establish();

  Ipv4Address address() const { return ipcp_.address(); }
  Ipv4Address dnsServer() const { return ipcp_.primaryDns(); }

 private:
  void StartIpcpWhenDue();
  bool IsRefused() const { return login_.outcome() == PppLogin::Outcome::kRefused; }
  bool Await(const PppNegotiation& negotiation, PppState least) const;
  Status LogIn();

  PppSender sender_;
  LCPService lcp_;
  PppLogin login_;
  IPCPService ipcp_;
  bool carrier_ = false;
};

}  // namespace zentor
