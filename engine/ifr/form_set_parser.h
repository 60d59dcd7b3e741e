// Parses one form set into the engine's tables: a page for each form, a variable for each varstore and an
// entry on the root page.
#pragma once

#include "engine/setup_tables.h"

namespace zentor {

// A page takes the place of a removed one with the same form id and as many controls; the others are
// appended. EFI_ABORTED for a form set of another class, which adds nothing, and for the driver-health
// form set outside SendForm, which is parsed but not listed.
efi::Status ParseFormSet(FormSetRecord& formSet);

}  // namespace zentor
