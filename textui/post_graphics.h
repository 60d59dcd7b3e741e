// The graphics screen during POST. The calls that the engine makes too are in include/post_screen.h.
#pragma once

#include <cstdint>

#include "efi/protocols/console.h"
#include "include/post_screen.h"

namespace zentor {

struct GraphicsRect {
  uint64_t x = 0;
  uint64_t y = 0;
  uint64_t width = 0;
  uint64_t height = 0;

  bool operator==(const GraphicsRect&) const = default;
};

// The first handle with Graphics Output that is a real device, not the console splitter; or null.
efi::Handle FindGraphicsDevice();

// Does nothing on a platform without console control.
void SetConsoleScreenMode(efi::ScreenMode mode);

// Only in quiet boot.
void FillGraphicsRect(const GraphicsRect& area, efi::BltPixel color);

// Empty when the area cannot be read.
PixelBuffer ReadGraphicsRect(const GraphicsRect& area);

// Around something that takes the screen over during POST. Only the quiet-boot screen is saved; the text
// POST screen is drawn anew.
PixelBuffer SaveGraphicsScreen();
void RestoreGraphicsScreen(PixelBuffer screen);

}  // namespace zentor
