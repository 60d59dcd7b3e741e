// The board's pointer device, fed by a USB tablet.
#pragma once

namespace board {

// Without a tablet the pointer just never moves.
void InstallPointerDevice();

}  // namespace board
