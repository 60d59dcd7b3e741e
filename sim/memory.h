// The pool and page allocators. Fresh memory holds rubbish, and freeing what the pool did not give is a
// violation.
#pragma once

#include <cstddef>

namespace sim {

// Bytes of pool and pages that are allocated now. The product's `new` goes to the host's heap instead.
size_t PoolBytesInUse();

// From now on a request for at least `size` bytes is refused.
void RefuseAllocationsFrom(size_t size);

}  // namespace sim
