#include "include/languages.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/variables.h"
#include "engine/hii_strings.h"
#include "include/setup_variables.h"

namespace zentor {

std::vector<LanguageRecord> gLanguageList;

namespace {

constexpr efi::VariableName kPlatformLangCodes{u"PlatformLangCodes", efi::kGlobalVariableGuid};

// By convention a string package's first string names its language.
constexpr uint16_t kLanguageNameId = 1;

// Nothing is written from the list, so a variable that cannot be read adds nothing, as a missing one.
void AddLanguagesOf(const efi::VariableName& variable) {
  const efi::Stored<Bytes> stored = efi::ReadStored(variable);
  const Bytes value = stored.found() ? stored.value() : Bytes{};
  const std::string codes = ByteReader(value).Ascii(value.size());
  for (const std::string_view code : Split(codes, ';')) {
    if (!code.empty()) gLanguageList.push_back({.code = std::string(code)});
  }
}

}  // namespace

void LoadPlatformLanguages() {
  gLanguageList.clear();
  AddLanguagesOf(kPlatformLangCodes);
  if (gLanguageList.empty()) AddLanguagesOf(variables::kLanguage);
  if (gLanguageList.empty()) gLanguageList.push_back({.code = "en-US"});

  // Only now that the list is whole can a string be added in all its languages.
  for (LanguageRecord& language : gLanguageList) {
    language.wideCode = Widen(language.code);
    language.name = GetHiiString(kOwnHiiHandle, kLanguageNameId, language.code);
    language.nameId = AddHiiStringAllLanguages(gEngineHiiHandle, language.name);
  }
}

}  // namespace zentor
