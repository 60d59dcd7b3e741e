#include "update/net/ppp.h"

#include "base/byte_reader.h"
#include "efi/service_child.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

using enum PppState;

// Long enough for a peer to repeat a lost packet several times.
constexpr uint64_t kPhaseTimeout = efi::Seconds(15);

template <size_t N>
std::string_view LoginText(const std::array<char, N>& field) {
  const std::string_view text(field.data(), PPPOEConfig::kMaxLoginLength);
  return text.substr(0, text.find('\0'));
}

// Runs a step of Establish() with no frame arriving in the middle of it.
void BetweenFrames(auto step) {
  const efi::TplGuard guard(TPL_CALLBACK);
  step();
}

}  // namespace

PPPService::PPPService(const PPPOEConfig& config, PppSender::Transmit transmit)
    : sender_(std::move(transmit)),
      lcp_(sender_),
      login_(sender_, LoginText(config.loginName), LoginText(config.loginPassword)),
      ipcp_(sender_, lcp_, config.primaryDns, config.secondaryDns) {}

void PPPService::SetCarrier(bool present) {
  carrier_ = present;
  if (present) lcp_.SetState(kRequestSent);
}

void PPPService::PPP_Interpret(ByteSpan frame) {
  constexpr uint8_t kCompressedIp = 0x21;
  ByteReader in(frame);
  const PppProtocol protocol{in.U16Be()};
  if (!in.ok() || protocol == PppProtocol::kIp || ByteReader(frame).U8() == kCompressedIp) return;

  const auto packet = ParsePppPacket(protocol, in.Rest());
  switch (protocol) {
    case PppProtocol::kLcp:
      NetLog("LCPCurrentState = %x\n", lcp_.state());
      if (packet) lcp_.Interpret(*packet);
      break;
    case PppProtocol::kIpcp:
      NetLog("PPP NCP IP Interpret\n");
      if (packet) ipcp_.Interpret(*packet);
      break;
    case PppProtocol::kPap:
      if (packet) login_.PPP_PAP_Interpret(*packet);
      break;
    case PppProtocol::kChap:
      if (packet && lcp_.state() == kOpened) login_.PPP_CHAP_Interpret(*packet);
      break;
    default: lcp_.LCP_Send_Protocol_Reject(frame);
  }
  StartIpcpWhenDue();
}

// Not left to Establish(): the peer's first IPCP packet may be the very next frame.
void PPPService::StartIpcpWhenDue() {
  if (lcp_.state() != kOpened || ipcp_.state() != kInitial) return;
  if (lcp_.authentication()) {
    if (login_.outcome() != PppLogin::Outcome::kAccepted) return;
    NetLog("Authentication Success\n");
  }
  ipcp_.SetState(lcp_.authentication() == PppProtocol::kChap ? kAckReceived : kRequestSent);
}

bool PPPService::Await(const PppNegotiation& negotiation, PppState least) const {
  const auto reached = [&] { return negotiation.state() >= least; };
  const auto hopeless = [this] { return !carrier_ || IsRefused() || lcp_.HasFailed() || ipcp_.HasFailed(); };
  return efi::WaitUntil(kPhaseTimeout, [&] { return reached() || hopeless(); }) && !hopeless();
}

// Ends when the peer, having let us in, has made its IPCP request and we have acknowledged it.
Status PPPService::LogIn() {
  const bool pap = lcp_.authentication() == PppProtocol::kPap;
  if (pap) BetweenFrames([this] { login_.PAP_Send_Authentication(); });
  if (Await(ipcp_, kAckSent)) return EFI_SUCCESS;
  return LogIfFailed(pap ? "PAP_FAIL\n" : "CHAP_FAIL\n",
                     IsRefused() ? EFI_INVALID_PARAMETER : EFI_UNSUPPORTED);
}

Status PPPService::Establish() {
  BetweenFrames([this] { lcp_.SendConfigureRequest(); });
  const bool linkOpened = Await(lcp_, kOpened);
  // A quick peer may have gone on to refuse the login already.
  if (!linkOpened && !IsRefused()) return LogIfFailed("LCP_FAIL\n", EFI_UNSUPPORTED);

  if (lcp_.authentication()) {
    if (const Status status = LogIn(); Failed(status)) return status;
  }

  BetweenFrames([this] {
    // After CHAP the negotiation counts as open before we have asked for anything.
    if (ipcp_.state() == kOpened) ipcp_.SetState(kAckSent);
    ipcp_.SendConfigureRequest();
  });
  if (!Await(ipcp_, kOpened)) return LogIfFailed("IPCP_FAIL\n", EFI_UNSUPPORTED);
  NetLog("IPCP Current State = OPENED\n");
  return EFI_SUCCESS;
}

}  // namespace zentor
