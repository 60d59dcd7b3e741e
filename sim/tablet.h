// A USB tablet like the virtual PC's: it reports an absolute position, three buttons and a wheel.
#pragma once

#include <cstdint>

namespace sim {

enum class Button : uint8_t { kNone = 0, kLeft = 1, kRight = 2, kMiddle = 4 };

// In pixels of the current screen mode.
void MovePointer(int x, int y);
// The button that is held from now on.
void HoldButton(Button button);
// One notch; positive is up.
void TurnWheel(int8_t direction);

}  // namespace sim
