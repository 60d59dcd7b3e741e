// Key#### variables, each of which binds a key combination to a boot option.
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "include/boot_manager.h"

namespace zentor {

// Nothing when the variable is malformed.
std::optional<BootHotKeyRecord> ParseKeyOption(ByteSpan variable);

// Adds the variable to gBootHotKeys if it is a Key#### whose boot option has not changed since it was made.
void AddBootHotKey(std::u16string_view name);

// Boots gPresetBootOption.
Status BootPresetOption();

}  // namespace zentor
