#include "update/net/ppp_negotiation.h"

#include <algorithm>

namespace zentor {

using enum PppState;

void PppNegotiation::SendConfigureRequest() {
  sender_.Request(protocol_, PppCode::kConfigureRequest, RequestOptions());
}

void PppNegotiation::Renegotiate() {
  SendConfigureRequest();
  if (state_ != kAckSent) state_ = kRequestSent;
}

void PppNegotiation::Terminate() {
  sender_.Request(protocol_, PppCode::kTerminateRequest, {});
  state_ = kStopping;
}

void PppNegotiation::RejectCode(const PppPacket& packet) {
  sender_.Reply(packet, PppCode::kCodeReject, packet.whole);
}

void PppNegotiation::Interpret(const PppPacket& packet) {
  if (state_ <= kStopped) return;
  switch (packet.code) {
    case PppCode::kConfigureRequest:
    case PppCode::kConfigureNak:
    case PppCode::kConfigureReject: return OnPacketWithOptions(packet);
    case PppCode::kConfigureAck: return OnConfigureAck();
    case PppCode::kTerminateRequest: return OnTerminateRequest(packet);
    case PppCode::kTerminateAck: return OnTerminateAck();
    default: return OnOtherCode(packet);
  }
}

void PppNegotiation::OnPacketWithOptions(const PppPacket& packet) {
  const auto options = ParsePppOptions(packet.data);
  const auto isTooShort = [this](const PppOption& option) {
    return option.value.size() < MinimumValueSize(option.type);
  };
  if (!options || std::ranges::any_of(*options, isTooShort)) return;

  if (packet.code == PppCode::kConfigureReject) return OnConfigureReject(*options);
  if (IsTerminating()) return;
  if (packet.code == PppCode::kConfigureNak) return OnConfigureNak(packet, *options);
  OnConfigureRequest(packet, *options);
}

void PppNegotiation::OnConfigureRequest(const PppPacket& packet, const PppOptions& options) {
  if (state_ == kOpened) Renegotiate();
  const bool acknowledged = CheckRequest(packet, options);
  if (state_ != kAckReceived) {
    state_ = acknowledged ? kAckSent : kRequestSent;
  } else if (acknowledged) {
    state_ = kOpened;
  }
}

void PppNegotiation::OnConfigureAck() {
  if (state_ == kRequestSent) {
    state_ = kAckReceived;
  } else if (state_ == kAckSent) {
    state_ = kOpened;
  } else if (!IsTerminating()) {
    Renegotiate();
  }
}

void PppNegotiation::OnTerminateRequest(const PppPacket& packet) {
  sender_.Reply(packet, PppCode::kTerminateAck, packet.data);
  if (state_ == kStopping) {
    Finish(kStarting);
  } else if (state_ == kOpened) {
    state_ = kStopping;
  } else if (state_ != kClosing) {
    state_ = kRequestSent;
  }
}

void PppNegotiation::OnTerminateAck() {
  switch (state_) {
    case kClosing: return Finish(kClosed);
    case kStopping: return Finish(kStopped);
    case kAckReceived: return SetState(kRequestSent);
    case kOpened: return Renegotiate();
    default: return;
  }
}

}  // namespace zentor
