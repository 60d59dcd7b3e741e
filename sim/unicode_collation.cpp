#include "efi/protocols/unicode_collation.h"

#include <fnmatch.h>

#include "base/text.h"
#include "sim/hii.h"

namespace sim {
namespace {

efi::Boolean EFIAPI MetaiMatch(efi::UnicodeCollation*, const char16_t* text, const char16_t* pattern) {
  return fnmatch(zentor::Narrow(pattern).c_str(), zentor::Narrow(text).c_str(),
                 FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

void EFIAPI StrLwr(efi::UnicodeCollation*, char16_t* text) {
  for (; *text; ++text) {
    if (zentor::IsLetter(*text)) *text = zentor::ToUpper(*text) - u'A' + u'a';
  }
}

void EFIAPI StrUpr(efi::UnicodeCollation*, char16_t* text) {
  for (; *text; ++text) *text = zentor::ToUpper(*text);
}

}  // namespace

void InstallUnicodeCollation() {
  static efi::UnicodeCollation collation{nullptr, MetaiMatch, StrLwr, StrUpr, nullptr, nullptr, "en"};
  IgnoreError(efi::Install(collation));
}

}  // namespace sim
