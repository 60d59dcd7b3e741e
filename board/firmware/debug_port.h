// QEMU's debug console, which becomes the virtual PC's board.log.
#pragma once

#include <string_view>

namespace board {

void WriteToDebugPort(std::string_view line);

}  // namespace board
