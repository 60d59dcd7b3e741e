// The languages that the platform offers, in the order of "PlatformLangCodes".
// Implemented in platform/boot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentor {

struct LanguageRecord {
  std::string code;  // Such as "en-US".
  std::u16string wideCode;
  std::u16string name;  // In the language itself.
  uint16_t nameId = 0;  // A string of our own package that holds `name` in every language.
};

extern std::vector<LanguageRecord> gLanguageList;

// Rebuilds gLanguageList, which never ends up empty.
void LoadPlatformLanguages();

}  // namespace zentor
