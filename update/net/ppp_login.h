// Logging in to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <string>

#include "update/net/ppp_packet.h"

namespace zentor {

class PppLogin {
 public:
  enum class Outcome { kPending, kAccepted, kRefused };

  PppLogin(PppSender& sender, std::string_view name, std::string_view password);
  PppLogin(const PppLogin&) = delete;
  ~PppLogin();

  Outcome outcome() const { return outcome_; }

  // With PAP we speak first, and the password goes out in the clear; with CHAP the peer does.
  void SendPapRequest();

  // We never ask the peer to log in, so its own requests and responses are ignored.
  void InterpretPap(const PppPacket& packet);
  void InterpretChap(const PppPacket& packet);

 private:
  void AnswerChallenge(const PppPacket& packet);

  PppSender& sender_;
  std::string name_;
  std::string password_;
  Outcome outcome_ = Outcome::kPending;
};

}  // namespace zentor
