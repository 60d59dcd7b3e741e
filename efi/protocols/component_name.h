// Component Name: what a driver calls itself and the controllers that it manages. The texts stay the
// driver's.
#pragma once

#include "efi/types.h"

namespace efi {

struct ComponentName2 {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  // The earlier version has the same members, but three-letter language codes.
  static constexpr Guid kVersion1Guid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
  Status(EFIAPI* GetDriverName)(ComponentName2* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(ComponentName2* self, Handle controller, Handle child,
                                    const char* language, const char16_t** name);
  const char* supportedLanguages;  // Separated by ';'.
};

}  // namespace efi
