#include "tests/support/allocations.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>

namespace zentor {
namespace {

std::atomic<size_t> gLargestAllocation = 0;

void NoteAllocation(const volatile void*, size_t size) {
  for (size_t largest = gLargestAllocation; size > largest;) {
    if (gLargestAllocation.compare_exchange_weak(largest, size)) break;
  }
}
void NoteRelease(const volatile void*) {}

}  // namespace

bool WatchAllocations() {
  static const bool watching = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteRelease);
  return watching;
}

size_t TakeLargestAllocation() { return gLargestAllocation.exchange(0); }

}  // namespace zentor
