// Finds the pages that REFs to other form sets and devices lead to, once all pages are in the list.
#pragma once

#include "engine/setup_tables.h"

namespace zentor {

void ResolveRefTargets();

// The first present page that fits, or null.
PageRecord* FindPageByFormSetAndForm(const Guid& formSet, uint16_t formId);
PageRecord* FindPageByFormSetGuid(const Guid& formSet);

}  // namespace zentor
