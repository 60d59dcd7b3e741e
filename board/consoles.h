// What a board's console drivers offer beyond standard UEFI.
#pragma once

#include "include/key_action.h"

namespace board {

// Also the flash utility's event log, which shares its GUID: the third entry logs the name it is given.
void InstallConsoleControl();

// The extended key protocol, on the console-input handle.
void InstallExtendedKeys();
// A key from another source than the keyboard, which that protocol delivers next.
void QueueKey(const zentor::KeyActionRecord& key);

// Setup takes the first mode that is 1024 pixels wide, which on a real board is 1024x768.
void HideShortScreenModes();

}  // namespace board
