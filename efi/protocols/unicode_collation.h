// Case conversion and pattern matching of text, in the firmware's languages.
#pragma once

#include "efi/handles.h"

namespace efi {

struct UnicodeCollation {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr Guid kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
  void* striColl;
  // Ignores case; the pattern may hold '*', '?' and classes such as "[a-f]".
  Boolean(EFIAPI* MetaiMatch)(UnicodeCollation* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(UnicodeCollation* self, char16_t* text);
  void(EFIAPI* StrUpr)(UnicodeCollation* self, char16_t* text);
  void* fatToStr;
  void* strToFat;
  const char* supportedLanguages;
};

// Either version of the protocol, or null.
inline UnicodeCollation* LocateUnicodeCollation() {
  if (auto* collation = Locate<UnicodeCollation>()) return collation;
  return static_cast<UnicodeCollation*>(LocateInterface(UnicodeCollation::kFirstVersionGuid));
}

}  // namespace efi
