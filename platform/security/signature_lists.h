// Reads the chains of signature lists that the Secure Boot key variables hold.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"

namespace zentor {

struct SignatureList {
  Guid type{};
  size_t offset = 0;  // In the chain.
  size_t signatureCount = 0;
  ByteSpan firstSignature;  // Without its owner's GUID.

  bool HoldsCertificates() const;
};

// Nothing for a chain that is empty, too long or in any way malformed.
std::optional<std::vector<SignatureList>> ValidateSignatureListChain(ByteSpan chain);

}  // namespace zentor
