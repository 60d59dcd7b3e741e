// The variable store. Tests read and write it through efi/variables.h like anybody else; this header adds
// failures, and the non-volatile content as bytes that can be carried to the next boot.
#pragma once

#include <functional>

#include "efi/variables.h"

namespace sim {

// Asked before every write or deletion; a failure is returned to the writer and nothing changes. Null ends
// it.
void OnVariableWrite(std::function<efi::Status(const efi::VariableName& variable)> judge);

efi::Bytes SaveNonVolatileVariables();
// Replaces all non-volatile variables.
void RestoreNonVolatileVariables(efi::ByteSpan saved);

}  // namespace sim
