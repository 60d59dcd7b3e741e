// Builds the engine's tables from the compiled setup data and the form sets in the HII database.
#pragma once

#include "efi/types.h"

namespace zentor {

// Compiled pages are kept where their form set is present and unchanged; all others are parsed.
efi::Status RebuildSetupTables();

// Returns to the compiled tables and stops listening for form-set changes.
void ResetSetupTables();

// Gives each cache that is loaded as many entries as there are variables.
void FitValueCaches();

}  // namespace zentor
