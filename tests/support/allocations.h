// Watches the sizes of the blocks that the program asks for, so that a test can show that outside input did
// not size a large buffer.
#pragma once

#include <cstddef>

namespace zentor {

// Starts watching at the first call; false when this build cannot watch allocations.
bool WatchAllocations();
// The largest block asked for since the last call.
size_t TakeLargestAllocation();

}  // namespace zentor
