#include "update/net/ppp_login.h"

#include <md5.h>

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/library_guard.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr PppCode kPapRequest{1};
constexpr PppCode kPapAck{2};
constexpr PppCode kPapNak{3};

constexpr PppCode kChapChallenge{1};
constexpr PppCode kChapResponse{2};
constexpr PppCode kChapSuccess{3};
constexpr PppCode kChapFailure{4};

using Md5Digest = std::array<uint8_t, MD5_DIGEST_LENGTH>;

Md5Digest MD5_Digest(std::initializer_list<ByteSpan> pieces) {
  const efi::LibraryGuard guard;
  MD5_CTX context;
  MD5Init(&context);
  for (const ByteSpan piece : pieces) {
    MD5Update(&context, reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
  }
  Md5Digest digest;
  MD5Final(digest.data(), &context);
  return digest;
}

}  // namespace

PppLogin::PppLogin(PppSender& sender, std::string_view name, std::string_view password)
    : sender_(sender), name_(name), password_(password) {}

PppLogin::~PppLogin() { Wipe(password_); }

void PppLogin::PAP_Send_Authentication() {
  ByteWriter out;
  out.U8(static_cast<uint8_t>(name_.size())).Ascii(name_);
  Bytes request = out.U8(static_cast<uint8_t>(password_.size())).Ascii(password_).Take();
  sender_.Request(PppProtocol::kPap, kPapRequest, request);
  Wipe(request);
}

void PppLogin::ActAsAuthenticator(std::string_view credentials) {
  knownPeers_.emplace();
  for (const std::string_view pair : Split(credentials, ',')) {
    const size_t colon = pair.find(':');
    if (colon == pair.npos) continue;
    knownPeers_->push_back({std::string(pair.substr(0, colon)), std::string(pair.substr(colon + 1))});
  }
}

void PppLogin::PPP_PAP_Interpret(const PppPacket& packet) {
  NetLog("PPP_PAP_Interpret\n");
  if (packet.code == kPapRequest && knownPeers_) JudgePapRequest(packet);
  if (packet.code == kPapAck) outcome_ = Outcome::kAccepted;
  if (packet.code == kPapNak) outcome_ = Outcome::kRefused;
}

void PppLogin::JudgePapRequest(const PppPacket& packet) {
  ByteReader in(packet.data);
  const ByteSpan name = in.Bytes(in.U8());
  const ByteSpan password = in.Bytes(in.U8());
  if (!in.ok()) return;
  const bool known = std::ranges::any_of(*knownPeers_, [&](const Credential& peer) {
    return std::ranges::equal(name, std::as_bytes(std::span(peer.name))) &&
           std::ranges::equal(password, std::as_bytes(std::span(peer.password)));
  });
  constexpr uint8_t kEmptyMessage = 0;
  sender_.Reply(packet, known ? kPapAck : kPapNak, BytesOf(kEmptyMessage));
}

void PppLogin::PPP_CHAP_Interpret(const PppPacket& packet) {
  NetLog("PPP_CHAP_Interpret\n");
  if (packet.code == kChapChallenge) CHAP_Send_Response(packet);
  if (packet.code == kChapSuccess) outcome_ = Outcome::kAccepted;
  if (packet.code == kChapFailure) outcome_ = Outcome::kRefused;
}

void PppLogin::CHAP_Send_Response(const PppPacket& packet) {
  ByteReader in(packet.data);
  const ByteSpan challenge = in.Bytes(in.U8());
  if (!in.ok()) return;
  const Md5Digest digest =
      MD5_Digest({BytesOf(packet.identifier), std::as_bytes(std::span(password_)), challenge});
  sender_.Reply(packet, kChapResponse, ByteWriter().U8(sizeof(digest)).Write(digest).Ascii(name_).bytes());
}

}  // namespace zentor
