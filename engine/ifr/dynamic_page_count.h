// The number of form sets parsed at run time. The board's forms read it, as "DynamicPageCount", to list
// that many entries.
#pragma once

#include <cstdint>

namespace zentor {

uint64_t DynamicPageCount();
// Also stores the variable and reloads its cached value.
void SetDynamicPageCount(uint64_t count);

}  // namespace zentor
