// Events, timers and task priorities on the virtual clock.
#pragma once

#include <cstddef>

#include "efi/types.h"

namespace sim {

// Timers that are set to fire.
size_t RunningTimerCount();

bool IsOpen(efi::EventHandle event);

}  // namespace sim
