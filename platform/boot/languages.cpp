#include "include/languages.h"

#include <algorithm>
#include <utility>

#include "base/byte_reader.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/variables.h"
#include "engine/hii_languages.h"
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

// The package's own names of its languages, each under one id in every language, by id.
std::vector<std::pair<uint16_t, std::u16string>> ReadOwnLanguageNames() {
  std::vector<std::pair<uint16_t, std::u16string>> names;
  for (auto id = static_cast<uint16_t>(StringId::kFirstLanguageName);
       id <= static_cast<uint16_t>(StringId::kLastLanguageName); ++id) {
    names.emplace_back(id, GetHiiString(kOwnHiiHandle, id, "en-US"));
  }
  return names;
}

// The package's name of the language, in the language itself or one of its other tags. A language that the
// package has no name in goes by its code: the reading's fallback would name it after another language.
std::u16string NameOf(std::string_view ownLanguages, const std::string& code) {
  std::u16string name;
  const auto own = MatchSupportedLanguage(ownLanguages, {code});
  if (!own || Failed(GetStringInLanguage(gEngineHiiHandle, kLanguageNameId, *own, name)) || name.empty())
    return Widen(code);
  return name;
}

}  // namespace

void LoadPlatformLanguages() {
  const std::vector<LanguageRecord> previous = std::exchange(gLanguageList, {});
  AddLanguagesOf(kPlatformLangCodes);
  if (gLanguageList.empty()) AddLanguagesOf(variables::kLanguage);
  if (gLanguageList.empty()) gLanguageList.push_back({.code = "en-US"});

  // Only now that the list is whole can a string be added in all its languages. A name that the package
  // holds in every language already, its own or one that an earlier build added, is not added again: the
  // string database is slow to add one, and POST builds the list twice.
  const auto ownNames = ReadOwnLanguageNames();
  const std::string ownLanguages = GetSupportedLanguages(gEngineHiiHandle);
  for (LanguageRecord& language : gLanguageList) {
    language.wideCode = Widen(language.code);
    language.name = NameOf(ownLanguages, language.code);
    const auto own = std::find_if(ownNames.begin(), ownNames.end(), [&](const auto& name) {
      return !name.second.empty() && name.second == language.name;
    });
    const auto added = std::find_if(previous.begin(), previous.end(), [&](const LanguageRecord& earlier) {
      return earlier.code == language.code && earlier.name == language.name && earlier.nameId != kNoHiiString;
    });
    language.nameId = own != ownNames.end()     ? own->first
                      : added != previous.end() ? added->nameId
                                                : AddHiiStringAllLanguages(gEngineHiiHandle, language.name);
  }
}

}  // namespace zentor
