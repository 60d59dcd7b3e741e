// The board's flash driver. One copy is resident, and every BIOS image carries another.
// It accepts an image for this model whose SHA-256 digest is right. That catches damage but no forgery: it
// stands in for the signature check of a real board. tools/make_bios_image.py makes such images.
#pragma once

namespace board {

// Each call installs a driver of its own, which first describes the running BIOS.
void InstallFlashDriver();

}  // namespace board
