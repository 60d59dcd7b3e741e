// Logging in to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <string>

#include "update/net/ppp_packet.h"

namespace zentor {

class PppLogin {
 public:
  enum class Outcome { kPending, kAccepted, kRefused };
  struct Credential {
    std::string name;
    std::string password;
  };

  PppLogin(PppSender& sender, std::string_view name, std::string_view password);
  PppLogin(const PppLogin&) = delete;
  ~PppLogin();

  Outcome outcome() const { return outcome_; }

  // With PAP we speak first, and the password goes out in the clear; with CHAP the peer does.
  void SendPapRequest();

  // From now on the peer's own PAP requests, which a client ignores, are judged by this list.
  void ActAsAuthenticator(std::vector<Credential> known) { knownPeers_ = std::move(known); }

  void InterpretPap(const PppPacket& packet);
  void InterpretChap(const PppPacket& packet);

 private:
  void JudgePapRequest(const PppPacket& packet);
  void AnswerChallenge(const PppPacket& packet);

  PppSender& sender_;
  std::string name_;
  std::string password_;
  std::optional<std::vector<Credential>> knownPeers_;
  Outcome outcome_ = Outcome::kPending;
};

}  // namespace zentor
