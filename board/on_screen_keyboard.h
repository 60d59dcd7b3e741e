// The board's on-screen keyboard driver. It looks at the pointer whenever it is handed the device,
// and types a key into the console's input when the button is released on it.
#pragma once

namespace board {

void InstallOnScreenKeyboard();

}  // namespace board
