// Numbers that tell one exchange from the next. They come from the clock and are easy to guess.
#pragma once

#include <cstdint>

namespace zentor {

uint32_t NetRandom();

}  // namespace zentor
