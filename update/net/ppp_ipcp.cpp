#include "update/net/ppp_ipcp.h"

#include "base/byte_reader.h"
#include "base/ipv4_text.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

using enum PppState;

enum IpcpOption : uint8_t { kIpAddress = 3, kPrimaryDns = 129, kSecondaryDns = 131 };

Ipv4Address AddressIn(const PppOption& option) { return ByteReader(option.value).Read<Ipv4Address>(); }

}  // namespace

IPCPService::IPCPService(PppSender& sender, PppNegotiation& link, Ipv4Address primaryDns,
                         Ipv4Address secondaryDns)
    : PppNegotiation(sender, PppProtocol::kIpcp),
      link_(link),
      address_{kIpAddress},
      primaryDns_{kPrimaryDns, primaryDns},
      secondaryDns_{kSecondaryDns, secondaryDns} {}

IPCPService::AddressOption* IPCPService::Find(uint8_t type) {
  for (AddressOption* option : {&address_, &primaryDns_, &secondaryDns_}) {
    if (option->type == type) return option;
  }
  return nullptr;
}

Bytes IPCPService::RequestOptions() const {
  ByteWriter options;
  for (const AddressOption& option : {address_, primaryDns_, secondaryDns_}) {
    if (option.wanted) AppendPppOption(options, {option.type, BytesOf(option.value)});
  }
  return options.Take();
}

size_t IPCPService::MinimumValueSize(uint8_t type) const {
  return type == kIpAddress || type == kPrimaryDns || type == kSecondaryDns ? sizeof(Ipv4Address) : 0;
}

// The peer's own addresses serve as our first proposal, which it then corrects.
bool IPCPService::CheckRequest(const PppPacket& packet, const PppOptions& options) {
  NetLog("NCP_Configure_Req_Check\n");
  ByteWriter rejects;
  for (const PppOption& option : options) {
    AddressOption* ours = Find(option.type);
    if (ours && AddressIn(option) != Ipv4Address{}) {
      if (ours == &address_) NetLog("PPPoE NCP_IP_ADDRESS IP = %a\n", Ipv4Text(AddressIn(option)));
      if (!ours->assigned) ours->value = AddressIn(option);
    } else if (ours != &address_) {
      AppendPppOption(rejects, option);
    }
  }
  const bool acceptable = rejects.size() == 0;
  sender().Reply(packet, acceptable ? PppCode::kConfigureAck : PppCode::kConfigureReject,
                 acceptable ? packet.data : rejects.bytes());
  return acceptable;
}

void IPCPService::OnConfigureNak(const PppPacket& packet, const PppOptions& options) {
  ByteWriter rejects;
  for (const PppOption& option : options) {
    if (AddressOption* ours = Find(option.type)) {
      ours->value = AddressIn(option);
      ours->assigned = true;
    } else {
      AppendPppOption(rejects, option);
    }
  }
  if (rejects.size() > 0) sender().Reply(packet, PppCode::kConfigureReject, rejects.bytes());
  if (rejects.size() == 0 || state() == kOpened) Renegotiate();
}

void IPCPService::OnConfigureReject(const PppOptions& options) {
  bool addressRefused = false;
  for (const PppOption& option : options) {
    if (option.type == kIpAddress) {
      addressRefused = true;
    } else if (AddressOption* ours = Find(option.type)) {
      ours->wanted = false;
    }
  }

  if (state() == kStopping) {
    if (!addressRefused) Finish(kStopped);
  } else if (addressRefused) {
    state() == kOpened ? Terminate() : Finish(kStopped);
  } else if (state() == kAckReceived) {
    SetState(kRequestSent);
  }
}

void IPCPService::OnOtherCode(const PppPacket& packet) {
  if (state() != kStopping || packet.code != PppCode::kEchoReply) RejectCode(packet);
}

void IPCPService::Finish(PppState state) {
  SetState(state);
  link_.SetState(state);
}

}  // namespace zentor
