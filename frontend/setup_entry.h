// The first page of a visit, and the preparation of the engine behind it.
#pragma once

#include <cstddef>

#include "efi/types.h"
#include "engine/value_cache.h"

namespace zentor {

// The values as they stood when setup was first entered in this boot. Variables added since are missing.
extern ValueCache gEntryValueCache;

// The board asks for pages without the logo.
extern bool gBoardHidesLogo;

// Prepares the engine on the first call of a visit, then shows the start page.
efi::Status GuiSetupEntry();
// Unloads what GuiSetupEntry prepared.
void EndSetupEntry();

// Makes the language in the value cache the one shown; if that is a change, every tree is marked for refresh.
bool AdoptCachedLanguage();
// The same for a language's stored value.
bool AdoptLanguage(ByteSpan value);

}  // namespace zentor
