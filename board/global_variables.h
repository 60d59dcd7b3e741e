// The virtual PC's firmware write-protects some global variables and rewrites others at every start. Until an
// operating system takes over, the board serves those names from variables of its own.
#pragma once

#include "efi/variables.h"

namespace board {

// Also announces the board's nine languages. Whoever prepares variables before the board's drivers start
// calls it first; a second call does nothing.
void InstallGlobalVariables();

// Until the next start, every read of the variable fails with a device error, as from a worn flash part.
void MakeUnreadable(const efi::VariableName& variable);
// Until the next start, every write and deletion of the variable fails with a device error.
void MakeUnwritable(const efi::VariableName& variable);

}  // namespace board
