// What the engine needs of the POST screen's graphics: the screen, logo placement, the progress bar and the
// ACPI boot-logo table. The rest is in textui/post_graphics.h and textui/logo.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/pixel_buffer.h"
#include "efi/protocols/graphics_output.h"
#include "efi/types.h"

namespace zentor {

// Where an image goes. The offsets given with it count from the named edges; a centred axis ignores its
// offset.
enum class ImagePosition : uint32_t {
  kLeftTop = 0,
  kCentreTop = 1,
  kRightTop = 2,
  kCentreRight = 3,
  kRightBottom = 4,
  kCentreBottom = 5,
  kLeftBottom = 6,
  kCentreLeft = 7,
  kCentre = 8,
  kCustom = 9,
};

struct GraphicsSize {
  uint32_t width = 0;
  uint32_t height = 0;

  bool empty() const { return width == 0 || height == 0; }
  bool operator==(const GraphicsSize&) const = default;
};

struct ProgressBarRecord {
  uint64_t x = 0;
  uint64_t y = 0;
  uint64_t width = 0;  // a multiple of step
  uint64_t height = 0;
  efi::BltPixel background{};
  efi::BltPixel border{};
  efi::BltPixel bar{};
  uint64_t step = 0;
  uint64_t position = 0;
  bool screenReady = false;
  bool active = false;
};
extern ProgressBarRecord gProgressBar;

// Filled in by an outside UI provider, which is given its address; all zero without one.
struct LogoPlacementOverride {
  uint8_t enabled;
  uint16_t x;
  uint16_t y;
  uint16_t width;
  uint16_t height;
};
extern LogoPlacementOverride gLogoPlacementOverride;

// The published boot-logo table and its ACPI key. The UI provider is given both addresses.
struct BootLogoTable;
extern BootLogoTable* gBootLogoTable;
extern size_t gBootLogoTableKey;

// The mode that the quiet-boot logo was shown in, which is set again before a boot. Empty when none.
extern GraphicsSize gRememberedGraphicsMode;

// Points gGraphicsOutput at the console's graphics device; null when no real device has one.
void LocateConsoleGraphicsOutput();

// Empty without a graphics output.
GraphicsSize GetGraphicsResolution();

void SetClosestGraphicsMode(GraphicsSize wanted);
void ClearGraphicsScreen();

// Copies the whole screen out (empty without a graphics output or memory), and back.
PixelBuffer ReadGraphicsScreen();
void WriteGraphicsScreen(const PixelBuffer& screen);

// Draws the part of the image that lies on the screen. A `rowLength` of 0 means packed rows.
void DrawImageAtPosition(const efi::BltPixel* pixels, ImagePosition position, GraphicsSize size, int64_t x,
                         int64_t y, uint32_t rowLength = 0);

// Advances gProgressBar by one step and draws it.
void UpdateProgressBar();

// Shows the text POST screen: the logo in its top-left corner and the POST messages below it.
void DrawPostScreen();

// The built-in handler of HOOK_QUIET_BOOT_SCREEN: the logo, the OEM badges, the boot-logo table and the hint
// line.
void ShowPostHotKeyHint();

// Tells the operating system that the logo has left the screen.
void ClearBgrtDisplayedStatus();

// Withdraws the boot-logo table, for a legacy operating system.
void RemoveBgrtTable();

}  // namespace zentor
