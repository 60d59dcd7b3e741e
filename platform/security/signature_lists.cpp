/*
 * Cuts a chain of signature lists into its parts and refuses the whole chain when one list is
 * malformed. ValidateSignatureListChain calls ReadList until the reader is at the end, and each
 * call moves the reader past one list. The results point into the caller's bytes, so those must
 * outlive them.
 */
#include "platform/security/signature_lists.h"

#include <algorithm>
#include <iterator>

#include "base/byte_reader.h"

namespace zentor {
namespace {

constexpr size_t kMaxChainSize = 0x20000;

constexpr Guid kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr Guid kRsa2048 = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
constexpr Guid kKnownTypes[] = {
    kX509,
    kRsa2048,
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // X.509, SHA-256
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // X.509, SHA-384
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // X.509, SHA-512
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048, SHA-256
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048, SHA-1
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed externally
};

struct ListHeader {
  Guid type;
  uint32_t listSize;
  uint32_t headerSize;
  uint32_t signatureSize;
};
static_assert(sizeof(ListHeader) == 28);

std::optional<SignatureList> ReadList(ByteReader& in) {
  const size_t offset = in.position();
  const auto header = in.Read<ListHeader>();
  // The last test also keeps the subtraction below from wrapping and leaves room for at least one
  // signature. Two SHA-256 entries have a signatureSize of 16 + 32 = 48 and a listSize of 28 + 2 *
  // 48 = 124, so signatureCount becomes 96 / 48 = 2.
  if (!std::count(std::begin(kKnownTypes), std::end(kKnownTypes), header.type) || header.headerSize != 0 ||
      header.signatureSize <= sizeof(Guid) || header.listSize < sizeof header + header.signatureSize) {
    return std::nullopt;
  }
  const ByteSpan signatures = in.Bytes(header.listSize - sizeof header);
  // The reader fails when a list claims more bytes than the chain has left.
  if (!in.ok()) return std::nullopt;
  return SignatureList{.type = header.type,
                       .offset = offset,
                       .signatureCount = signatures.size() / header.signatureSize,
                       .firstSignature = signatures.first(header.signatureSize).subspan(sizeof(Guid))};
}

}  // namespace

bool SignatureList::HoldsCertificates() const { return type == kX509 || type == kRsa2048; }

std::optional<std::vector<SignatureList>> ValidateSignatureListChain(ByteSpan chain) {
  if (chain.empty() || chain.size() > kMaxChainSize) return std::nullopt;
  std::vector<SignatureList> lists;
  for (ByteReader in(chain); !in.AtEnd();) {
    const auto list = ReadList(in);
    if (!list) return std::nullopt;
    lists.push_back(*list);
  }
  return lists;
}

}  // namespace zentor
