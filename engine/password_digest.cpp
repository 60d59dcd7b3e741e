#include "engine/password_digest.h"

#include <sha2.h>

#include <algorithm>
#include <array>

#include "base/byte_writer.h"
#include "base/text.h"
#include "data/settings.h"
#include "efi/library_guard.h"

namespace zentor {
namespace {

// Part of the stored form: changing it locks out every installed password. A 40-byte field takes two
// blocks, and a check must stay well below 0.3 s on an emulated processor.
constexpr uint32_t kIterations = 4'000;

using Digest = std::array<std::byte, SHA256_DIGEST_LENGTH>;

class Sha256 {
 public:
  Sha256() { SHA256Init(&context_); }
  Sha256(const Sha256&) = default;
  ~Sha256() { Wipe(std::as_writable_bytes(std::span(&context_, 1))); }

  void Add(ByteSpan data) {
    SHA256Update(&context_, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  }

  // The digest of what was added so far followed by `tail`.
  Digest FinishWith(ByteSpan tail) const {
    Sha256 copy = *this;
    copy.Add(tail);
    Digest digest;
    SHA256Final(reinterpret_cast<uint8_t*>(digest.data()), &copy.context_);
    return digest;
  }

 private:
  SHA2_CTX context_;
};

class Hmac {
 public:
  explicit Hmac(ByteSpan key) {
    Digest shortened{};
    if (key.size() > SHA256_BLOCK_LENGTH) key = shortened = Sha256().FinishWith(key);
    AddPaddedKey(inner_, key, std::byte{0x36});
    AddPaddedKey(outer_, key, std::byte{0x5C});
    Wipe(shortened);
  }

  Digest Sign(ByteSpan message) const { return outer_.FinishWith(inner_.FinishWith(message)); }

 private:
  static void AddPaddedKey(Sha256& hash, ByteSpan key, std::byte pad) {
    std::array<std::byte, SHA256_BLOCK_LENGTH> block;
    block.fill(pad);
    for (size_t i = 0; i < key.size(); ++i) block[i] ^= key[i];
    hash.Add(block);
    Wipe(block);
  }

  Sha256 inner_;
  Sha256 outer_;
};

Digest DeriveBlock(const Hmac& hmac, ByteSpan salt, uint32_t iterations, uint32_t number) {
  Digest round = hmac.Sign(ByteWriter().Append(salt).U32Be(number).bytes());
  Digest block = round;
  for (uint32_t i = 1; i < iterations; ++i) {
    round = hmac.Sign(round);
    for (size_t j = 0; j < block.size(); ++j) block[j] ^= round[j];
  }
  return block;
}

}  // namespace

void DeriveKey(ByteSpan password, ByteSpan salt, uint32_t iterations, MutableByteSpan out) {
  const efi::LibraryGuard guard;
  const Hmac hmac(password);
  for (uint32_t number = 1; !out.empty(); ++number) {
    const Digest block = DeriveBlock(hmac, salt, iterations, number);
    const size_t count = std::min(block.size(), out.size());
    std::copy_n(block.begin(), count, out.begin());
    out = out.subspan(count);
  }
}

void EncodePasswordDefault(MutableByteSpan field) {
  for (size_t at = 0; at + sizeof(char16_t) <= field.size(); at += sizeof(char16_t)) {
    const MutableByteSpan character = field.subspan(at, sizeof(char16_t));
    StoreLittleEndian(character, ToUpper(static_cast<char16_t>(LoadLittleEndian(character))));
  }
  const std::string_view salt = kPasswordSalt;
  DeriveKey(field, std::as_bytes(std::span(salt)), kIterations, field);
}

}  // namespace zentor
