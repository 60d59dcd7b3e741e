// The root page, whose controls form the top-level menu. No form set stands behind it, so its REF opcodes
// are made up here.
#pragma once

#include "engine/setup_tables.h"

namespace zentor {

// Makes the compiled root page the only page, its entries bound to the form sets that are present.
void StartRootPage();

// Appends a spacer and a goto to the page. `ref` may be null.
void AddTopLevelEntry(const PageHeader& page, const Opcode& ref);

// The tabs hang off the main form set's first form, but are shown side by side.
bool IsTabPage(const PageHeader& page);

// Gives a tab its entry; any other page gets none.
void AddTabEntry(const PageHeader& page);

}  // namespace zentor
