// Waits for the console to arrive piece by piece, and brings up the POST screen once it is complete.
#pragma once

#include "efi/protocols/console.h"
#include "efi/protocols/graphics_output.h"

namespace zentor {

extern efi::GraphicsOutput* gGraphicsOutput;
extern efi::ConsoleControl* gConsoleControl;  // Null on platforms without one.

efi::Status RegisterConsoleNotifications();
void UnregisterConsoleNotifications();

// Does the console-ready work now, for platforms on which the console never became complete.
void EnsureConsolePrepared();

// Blanks the screen, and tells the operating system that the boot logo is gone.
void RemoveLogoFromScreen();

}  // namespace zentor
