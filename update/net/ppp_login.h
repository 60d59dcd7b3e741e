// Logging in to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings.h"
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
  void PAP_Send_Authentication();

  // From now on the peer's own PAP requests, which a client ignores, are judged by this list:
  // "name:password" pairs, separated by commas.
  void ActAsAuthenticator(std::string_view credentials = kPapCredentials);

  void PPP_PAP_Interpret(const PppPacket& packet);
  void PPP_CHAP_Interpret(const PppPacket& packet);

 private:
  struct Credential {
    std::string name;
    std::string password;
  };

  void JudgePapRequest(const PppPacket& packet);
  void CHAP_Send_Response(const PppPacket& packet);

  PppSender& sender_;
  std::string name_;
  std::string password_;
  std::optional<std::vector<Credential>> knownPeers_;
  Outcome outcome_ = Outcome::kPending;
};

}  // namespace zentor
