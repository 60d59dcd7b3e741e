// The option negotiation that LCP and IPCP share: RFC 1661's automaton as a client runs it. There is no
// restart timer, so a lost request is made good only by the peer's next packet.
#pragma once

#include "update/net/ppp_packet.h"

namespace zentor {

enum class PppState : uint8_t {
  kInitial,
  kStarting,
  kClosed,
  kStopped,
  kClosing,
  kStopping,
  kRequestSent,
  kAckReceived,
  kAckSent,
  kOpened,
};

class PppNegotiation {
 public:
  PppState state() const { return state_; }
  void SetState(PppState state) { state_ = state; }
  // Nothing restarts a negotiation that has come to rest after it began.
  bool HasFailed() const { return state_ >= PppState::kStarting && state_ <= PppState::kStopped; }

  void SendConfigureRequest();
  void Interpret(const PppPacket& packet);

 protected:
  PppNegotiation(PppSender& sender, PppProtocol protocol) : sender_(sender), protocol_(protocol) {}
  ~PppNegotiation() = default;

  virtual Bytes RequestOptions() const = 0;
  // The least that the value of an option of this type must hold.
  virtual size_t MinimumValueSize(uint8_t type) const = 0;
  // Answers the peer's request; true when that was an acknowledgement.
  virtual bool CheckRequest(const PppPacket& packet, const PppOptions& options) = 0;
  virtual void OnConfigureNak(const PppPacket& packet, const PppOptions& options) = 0;
  virtual void OnConfigureReject(const PppOptions& options) = 0;
  // Codes from Code-Reject on.
  virtual void OnOtherCode(const PppPacket& packet) = 0;
  // The end of a termination.
  virtual void Finish(PppState state) { SetState(state); }

  bool IsTerminating() const { return state_ == PppState::kClosing || state_ == PppState::kStopping; }
  // Sends our request again, which takes back the peer's acknowledgement of the last.
  void Renegotiate();
  void Terminate();
  void RejectCode(const PppPacket& packet);
  PppSender& sender() const { return sender_; }

 private:
  void OnPacketWithOptions(const PppPacket& packet);
  void OnConfigureRequest(const PppPacket& packet, const PppOptions& options);
  void OnConfigureAck();
  void OnTerminateRequest(const PppPacket& packet);
  void OnTerminateAck();

  PppSender& sender_;
  const PppProtocol protocol_;
  PppState state_ = PppState::kInitial;
};

}  // namespace zentor
