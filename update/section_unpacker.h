// Unpacks the encapsulating sections of a BIOS image. One unpacker serves one image, and limits what all its
// sections together may grow to.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace zentor {

// Each takes a section's body, and gives the sections inside it; nothing when it cannot be unpacked.
class SectionUnpacker {
 public:
  // Stored, in standard compression, or in LZMA.
  std::optional<Bytes> ExtractCompressedSection(ByteSpan body);

  // Through the protocol that the section names, which is given the `whole` section.
  std::optional<Bytes> ExtractGuidedSection(ByteSpan whole, ByteSpan body);

 private:
  std::optional<Bytes> Allocate(uint64_t size);
  std::optional<Bytes> Copy(ByteSpan content);
  std::optional<Bytes> UnpackStandard(ByteSpan packed);
  std::optional<Bytes> UnpackLzma(ByteSpan packed);

  uint64_t allowance_ = 64 << 20;
};

}  // namespace zentor
