// Notices that the image being booted is a shell, and hands it a clean text console.
#pragma once

namespace zentor {

void WatchForShellStart();
void StopWatchingForShell();

}  // namespace zentor
