// The setup and start-up passwords as the engine and the dialogs use them; platform/security
// implements these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "efi/types.h"

namespace zentor {

struct ControlRecord;

enum class AccessLevel : uint32_t {
  ACCESS_LEVEL_NONE = 0,  // No password check has succeeded yet.
  ACCESS_LEVEL_USER = 1,
  ACCESS_LEVEL_ADMIN = 2,
};
using enum AccessLevel;

extern AccessLevel gAccessLevel;

inline constexpr size_t kMaxPasswordLength = 20;

// The variable "ORVQLXSetup". A password field holds the stored form, or zeros for "none".
struct EngineSetupData {
  std::byte userPassword[kMaxPasswordLength * sizeof(char16_t)];
  std::byte adminPassword[kMaxPasswordLength * sizeof(char16_t)];
  uint8_t displayMode;  // 0: the text POST screen; otherwise the logo; 2: also at native resolution.
};
static_assert(sizeof(EngineSetupData) == 81);

// The cached value, else the stored one. What a short or missing variable lacks reads as zeros; nothing
// when the variable could not be read.
std::optional<EngineSetupData> ReadEngineSetupData();

// Passwords that could not be read are both installed, and no entry matches them.
struct InstalledPasswords {
  bool user = false;
  bool admin = false;
  bool unreadable = false;
};
InstalledPasswords GetInstalledPasswords();

// The stored form of `text` for a field of `size` bytes: all zeros for an empty text.
Bytes EncodePasswordCopy(std::u16string_view text, size_t size);

bool IsPasswordQuestionSet(const ControlRecord& control);

// Also publishes the level in "SystemAccess".
efi::Status SetAccessLevel(AccessLevel level);

// Each asks for a password when one is due, and never returns after three wrong entries. The first
// two answer whether a password was accepted just now.
bool CheckUserPasswordOnPost();
bool CheckBootPassword();
void CheckSetupPassword();

}  // namespace zentor
