// The image resource driver. A package is a raw section of the firmware-volume file that has the
// package's GUID, in the format that tools/compile_images.py writes.
#pragma once

namespace board {

void InstallImageResources();

}  // namespace board
