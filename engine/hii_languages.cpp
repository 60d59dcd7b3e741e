#include "engine/hii_languages.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/variables.h"
#include "engine/hii_strings.h"
#include "include/setup_variables.h"

namespace zentor {
namespace {

constexpr char kDefaultLanguage[] = "en-US";
constexpr std::u16string_view kLineBreak = u"\r\n";

std::string gPlatformLang;

// An entry that the candidate is the start of; else the last one of the same primary language.
std::optional<std::string_view> MatchCandidate(std::string_view supported, std::string_view candidate) {
  candidate = candidate.substr(0, candidate.find(';'));
  if (candidate.empty()) return std::nullopt;
  const auto primary = [](std::string_view tag) { return tag.substr(0, tag.find('-')); };
  std::optional<std::string_view> related;
  for (const std::string_view entry : Split(supported, ';')) {
    if (entry.starts_with(candidate)) return entry;
    if (primary(entry) == primary(candidate)) related = entry;
  }
  return related;
}

Status ReadString(efi::HiiHandle handle, uint16_t id, const std::string& language, std::u16string& text) {
  constexpr size_t kUsualLength = 128;
  std::u16string buffer(kUsualLength, u'\0');
  size_t size = buffer.size() * sizeof(char16_t);
  const auto read = [&] {
    return gHiiString->GetString(gHiiString, language.c_str(), handle, id, buffer.data(), &size, nullptr);
  };
  Status status = read();
  if (status == EFI_BUFFER_TOO_SMALL) {
    buffer.resize(size / sizeof(char16_t) + 1);
    status = read();
  }
  if (Succeeded(status)) text.assign(buffer, 0, buffer.find(u'\0'));
  Wipe(buffer);  // Passwords reach their drivers as strings.
  return status;
}

Status GetStringInAnyLanguage(std::string_view supported, efi::HiiHandle handle, uint16_t id,
                              std::u16string& text) {
  for (const std::string_view language : Split(supported, ';')) {
    const Status status = ReadString(handle, id, std::string(language), text);
    if (status != EFI_INVALID_LANGUAGE) return status;
  }
  return EFI_INVALID_LANGUAGE;
}

}  // namespace

const std::string& GetPlatformLanguage(bool reread) {
  if (reread || gPlatformLang.empty()) {
    // Only the strings' language: one that cannot be read shows the default language's.
    const Bytes code = efi::ReadStored(variables::kLanguage).OrWhenAbsent({}).value_or(Bytes());
    gPlatformLang = ByteReader(code).Ascii(code.size());
    if (gPlatformLang.empty()) gPlatformLang = kDefaultLanguage;
  }
  return gPlatformLang;
}

std::string GetSupportedLanguages(efi::HiiHandle handle) {
  if (!gHiiString && Failed(LocateHiiProtocols())) return {};
  // Every string read asks for the list, and the database is slow to answer: one call does for the
  // usual list of a few languages.
  constexpr size_t kUsualSize = 128;
  std::string languages(kUsualSize, '\0');
  size_t size = languages.size();
  Status status = gHiiString->GetLanguages(gHiiString, handle, languages.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL) {
    languages.resize(size);
    status = gHiiString->GetLanguages(gHiiString, handle, languages.data(), &size);
  }
  if (Failed(status)) return {};
  languages.resize(std::min(size, languages.size()));
  return languages.substr(0, languages.find('\0'));
}

std::optional<std::string> MatchSupportedLanguage(std::string_view supported,
                                                  std::initializer_list<std::string_view> candidates) {
  for (const std::string_view candidate : candidates) {
    if (const auto match = MatchCandidate(supported, candidate)) return std::string(*match);
  }
  return std::nullopt;
}

Status GetStringInLanguage(efi::HiiHandle handle, uint16_t id, const std::string& language,
                           std::u16string& text) {
  if (!gHiiString && Failed(LocateHiiProtocols())) return EFI_NOT_READY;
  return ReadString(handle, id, language, text);
}

Status GetStringForLanguage(efi::HiiHandle handle, uint16_t id, std::string_view language,
                            std::u16string& text) {
  const std::string supported = GetSupportedLanguages(handle);
  const auto best =
      MatchSupportedLanguage(supported, {language, GetPlatformLanguage(), kDefaultLanguage, supported});
  if (!best) return EFI_NOT_FOUND;
  const Status status = ReadString(handle, id, *best, text);
  return status == EFI_INVALID_LANGUAGE ? GetStringInAnyLanguage(supported, handle, id, text) : status;
}

Status GetStringFromHii(efi::HiiHandle handle, uint16_t id, std::u16string& text) {
  return GetStringForLanguage(handle, id, GetPlatformLanguage(true), text);
}

uint16_t SetHiiStringAllLanguages(efi::HiiHandle handle, uint16_t id, std::u16string_view text) {
  if (id == 0) return AddHiiStringAllLanguages(handle, text);
  // The package's own languages, because it is in one of them that the string will be read.
  const std::string supported = GetSupportedLanguages(handle == kOwnHiiHandle ? gEngineHiiHandle : handle);
  for (const std::string_view language : Split(supported, ';'))
    SetHiiStringAmong(supported, handle, id, language, text);
  return id;
}

void ClearHiiStringAllLanguages(efi::HiiHandle handle, uint16_t id) {
  SetHiiStringAllLanguages(handle, id, u"");
}

size_t GetStringColumns(efi::HiiHandle handle, uint16_t id) {
  return GetTextColumns(GetHiiString(handle, id));
}

size_t GetMultiLineStringColumns(efi::HiiHandle handle, uint16_t id) {
  const std::u16string text = GetHiiString(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, GetTextColumns(std::u16string_view(text).substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

}  // namespace zentor
