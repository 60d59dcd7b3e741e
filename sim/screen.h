// The screen behind Graphics Output, with a record of what was drawn.
#pragma once

#include "efi/protocols/graphics_output.h"

namespace sim {

struct ScreenSize {
  uint32_t width;
  uint32_t height;
};

struct Area {
  size_t x, y, width, height;

  friend bool operator==(const Area&, const Area&) = default;
};

struct Screen {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<efi::BltPixel> pixels;
  // Every area that a Blt changed; a test clears it before the step that it measures.
  std::vector<Area> blits;

  // 0xRRGGBB
  uint32_t ColorAt(size_t x, size_t y) const;
  // Clipped to the screen.
  void Fill(Area area, efi::BltPixel pixel);
};

Screen& GetScreen();

// Replaces the modes and switches to the first. At power-on they are 1024x768, 800x600, 640x480 and
// 1920x1080.
void SetScreenModes(std::vector<ScreenSize> modes);

// Carries Graphics Output and a device path; a test may add an EDID block.
efi::Handle ScreenHandle();

}  // namespace sim
