// Reads a store of NVAR records, the format in which a board keeps whole default variables.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "efi/variables.h"

namespace zentor {

// The newest version of the variable's data; nothing when the store has no sound record of it.
std::optional<ByteSpan> GetNvarVariable(ByteSpan store, const efi::VariableName& variable);

}  // namespace zentor
