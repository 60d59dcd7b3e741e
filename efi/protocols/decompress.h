// The services that unpack the sections of a firmware file: standard compression, and GUID-defined encodings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace efi {

struct Decompress {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  Status(EFIAPI* GetInfo)(Decompress* self, const void* source, uint32_t sourceSize, uint32_t* outputSize,
                          uint32_t* scratchSize);
  Status(EFIAPI* Unpack)(Decompress* self, const void* source, uint32_t sourceSize, void* output,
                         uint32_t outputSize, void* scratch, uint32_t scratchSize);
};

// Installed under the GUID of the encoding that it undoes. The output is pool memory.
struct GuidedSectionExtraction {
  Status(EFIAPI* ExtractSection)(GuidedSectionExtraction* self, const void* section, void** output,
                                 size_t* size, uint32_t* authentication);
};

}  // namespace efi
