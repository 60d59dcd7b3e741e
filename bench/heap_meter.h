// Counts the bytes that this process has asked of its heap. In the driver, all of those come from the pool.
#pragma once

#include <cstddef>

namespace zentor {

struct HeapMeter {
  size_t inUse = 0;
  size_t peak = 0;
};

extern HeapMeter gHeapMeter;

}  // namespace zentor
