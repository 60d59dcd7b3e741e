#include "engine/ifr/dynamic_page_count.h"

#include "efi/variables.h"
#include "engine/value_cache.h"

namespace zentor {
namespace {

uint64_t gDynamicPageCount = 0;

}  // namespace

uint64_t DynamicPageCount() { return gDynamicPageCount; }

void SetDynamicPageCount(uint64_t count) {
  gDynamicPageCount = count;
  IgnoreError(efi::WriteValue(variables::kDynamicPageCount, efi::kBootServiceAccess, count));
  ReloadCachedVariable(kDynamicPageCountVariable);
}

}  // namespace zentor
