// The board's choice among the overclocking profiles that the memory modules offer.
#pragma once

#include "efi/types.h"

namespace zentor {

enum class DramProfiles : uint8_t { kNone = 0, kFirstOnly = 1, kSecondOnly = 2, kBoth = 3 };

// An index counts the profiles on offer; the one after them is "Disabled".
struct DramProfileProtocol {
  static constexpr efi::Guid kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kNoSelection = 255;

  DramProfiles(EFIAPI* Query)();
  efi::Status(EFIAPI* Select)(uint8_t index);
  efi::Status(EFIAPI* GetSelection)(uint8_t* index);
  char16_t description[64];  // of the selected profile, as of the last Select or GetSelection
};

}  // namespace zentor
