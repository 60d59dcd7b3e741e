// The GUI's time, which is read from the processor's time-stamp counter and not from firmware timers.
#pragma once

#include <cstdint>

namespace zentor {

uint64_t TscToMilliseconds(uint64_t counter);
uint64_t GuiMilliseconds();

}  // namespace zentor
