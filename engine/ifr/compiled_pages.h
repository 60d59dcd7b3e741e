// Puts the pages of the compiled setup data into the page list, bound to the forms that are present.
#pragma once

#include "engine/setup_data.h"

namespace zentor {

// The present form set that has the page's identity and form, or null.
FormSetRecord* FindFormSetOf(const CompiledPage& page);

// Appends all but the root page. The pages of an absent form set stay, without a handle; a form set that
// has changed since it was compiled is parsed in their place.
void AppendCompiledPages();

}  // namespace zentor
