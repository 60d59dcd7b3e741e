// What the platform's security drivers offer this one: hashing, the state of the TPM, and room in the
// legacy BIOS region.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct HashServiceProtocol {
  static constexpr efi::Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr efi::Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;
  static constexpr size_t kSha256Size = 32;

  // Hashes `count` buffers, one after the other.
  efi::Status(EFIAPI* Hash)(HashServiceProtocol* self, const efi::Guid* algorithm, size_t count,
                            const std::byte* const* buffers, const size_t* sizes, std::byte* digest);
};

struct TpmStateProtocol {
  static constexpr efi::Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t state[24];  // The TPM driver's own bytes, which setup copies into the board's settings.
  uint32_t supportedBanks;
};

struct LegacyRegionCopy {
  uint64_t address;
  uint64_t size;
};

struct LegacyRegionProtocol {
  static constexpr efi::Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  efi::Status(EFIAPI* Copy)(const void* data, size_t alignment, size_t size, LegacyRegionCopy* copy);
};

}  // namespace zentor
