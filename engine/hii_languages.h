// Chooses the language in which a package list's string is read, so that a string is found even when
// the package lacks the platform's language; and string routines that span all languages.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "efi/types.h"

namespace zentor {

// "PlatformLang", or "en-US" when it cannot be read.
const std::string& GetPlatformLanguage(bool reread = false);

// The package list's language tags, separated by ';'; empty on failure.
std::string GetSupportedLanguages(efi::HiiHandle handle);

// The supported tag that fits the earliest candidate that fits any: "en-US" finds "en-US", else "en-GB".
std::optional<std::string> MatchSupportedLanguage(std::string_view supported,
                                                  std::initializer_list<std::string_view> candidates);

// In exactly the given language of the package, with no other standing in for it.
efi::Status GetStringInLanguage(efi::HiiHandle handle, uint16_t id, const std::string& language,
                                std::u16string& text);

// In the given language, else the platform's, else English, else any.
efi::Status GetStringForLanguage(efi::HiiHandle handle, uint16_t id, std::string_view language,
                                 std::u16string& text);
// The same with "PlatformLang", read anew, as the first choice.
efi::Status GetStringFromHii(efi::HiiHandle handle, uint16_t id, std::u16string& text);

// Sets the string in every language of the package list; id 0 adds one. Returns the id used.
uint16_t SetHiiStringAllLanguages(efi::HiiHandle handle, uint16_t id, std::u16string_view text);
void ClearHiiStringAllLanguages(efi::HiiHandle handle, uint16_t id);

// The width in text columns, of the whole string and of its widest line.
size_t GetStringColumns(efi::HiiHandle handle, uint16_t id);
size_t GetMultiLineStringColumns(efi::HiiHandle handle, uint16_t id);

}  // namespace zentor
