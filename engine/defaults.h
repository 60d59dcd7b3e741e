// The standard and manufacturing defaults, built from the stored values, the questions' own defaults
// and the board's default stores; and the user's own set of defaults.
#pragma once

#include "efi/types.h"
#include "engine/setup_tables.h"

namespace zentor {

// Builds `gStdDefaultsCache` and `gMfgDefaultsCache`.
efi::Status LoadDefaultCaches();

// Both caches, then the value cache, which a variable missing from its store takes from the standard
// defaults, then FORM_OPEN. The stores are read again after it, as a driver may change one of them there or
// while another is read; the defaults of a variable that changed so are then built on what it holds now.
efi::Status LoadDefaultsAndValues();

// Adds the defaults of a page that arrived late. Variables from `firstNewVariable` on that have no
// stored value also start at their standard default.
void ApplyPageControlDefaults(const PageRecord& page, VariableIndex firstNewVariable);

// Both fail, and change nothing, when a variable that they take or give could not be read. A restored
// language is written at once, as a chosen one is.
efi::Status SaveUserDefaults();
efi::Status RestoreUserDefaults();

// Rebuilds the tables and caches, and gives the engine's setup variable its full size.
efi::Status ReloadSetupEngineData();

}  // namespace zentor
