// Hook handlers that keep the platform's other drivers informed, and that start the operating system's
// boot manager when the platform asks for it. Each does nothing where its driver is absent.
#pragma once

namespace zentor {

void NotifyPlatformKeyPoll();
void NotifyPlatformSetupEntry();
void NotifyPlatformBeforeBoot();
void NotifyPlatformAfterBoot();

// Waits for a console input, should there be none yet.
void SignalConsoleReadyEvent();

// Counts the saves from setup in "SetUpdateCountVar".
void IncrementSetupUpdateCount();

// Tries the fixed disks, ahead of the boot option that is about to start.
void LaunchOsBootManager();

}  // namespace zentor
