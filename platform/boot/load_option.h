// Reading load options and the numbered variables that hold them (Boot####, Driver####, Key####).
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "include/boot_options.h"

namespace zentor {

// Everything of a record that the variable's content gives; nothing when it is malformed.
std::optional<BootOptionRecord> ParseLoadOption(ByteSpan variable);

// The number in a name made of `prefix` and four hexadecimal digits, in any case.
std::optional<uint16_t> MatchNumberedName(std::u16string_view name, std::u16string_view prefix);

// The kind of a path's first node; NodeKind::kEnd when it has none.
efi::NodeKind FirstNodeKind(const efi::DevicePath& path);

bool IsLegacyPath(const efi::DevicePath& path);

}  // namespace zentor
