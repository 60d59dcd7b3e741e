// Reading HII strings in the current language: the part of the engine's string services that every
// layer needs. engine/hii_strings.h has the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "efi/types.h"
#include "include/string_id.h"

namespace zentor {

inline constexpr uint16_t kNoHiiString = 0xFFFF;

// Stands for the program's own package list wherever the string services take a handle.
inline const efi::HiiHandle kOwnHiiHandle = reinterpret_cast<efi::HiiHandle>(~uintptr_t{0});

// The string in `language` (empty: the current one), else in the nearest language the package has,
// else in English.
std::optional<std::u16string> FindHiiString(efi::HiiHandle handle, uint16_t id,
                                            std::string_view language = {});

// The same for callers to whom a missing string is an empty one.
std::u16string GetHiiString(efi::HiiHandle handle, uint16_t id, std::string_view language = {});
std::u16string GetHiiString(StringId id);

std::u16string GetWeekdayName(const efi::Time& date);

}  // namespace zentor
