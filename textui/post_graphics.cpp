#include "textui/post_graphics.h"

#include <cstdlib>
#include <optional>

#include "efi/device_path.h"
#include "efi/handles.h"
#include "engine/console.h"
#include "engine/post_state.h"
#include "textui/screen_buffer.h"

namespace zentor {

ProgressBarRecord gProgressBar;
GraphicsSize gRememberedGraphicsMode;

namespace {

constexpr uint64_t kProgressBorder = 2;

void Fill(const GraphicsRect& area, efi::BltPixel color) {
  if (!gGraphicsOutput) return;
  IgnoreError(gGraphicsOutput->Blt(gGraphicsOutput, &color, efi::BltOperation::kVideoFill, 0, 0, area.x,
                                   area.y, area.width, area.height, 0));
}

GraphicsRect WholeScreen() {
  const GraphicsSize size = GetGraphicsResolution();
  return {.width = size.width, .height = size.height};
}

}  // namespace

void LocateConsoleGraphicsOutput() {
  gGraphicsOutput = FindGraphicsDevice() ? efi::Locate<efi::GraphicsOutput>() : nullptr;
}

efi::Handle FindGraphicsDevice() {
  for (const efi::Handle handle : efi::HandlesWith<efi::GraphicsOutput>()) {
    if (efi::Open<efi::DevicePathNode>(handle)) return handle;
  }
  return nullptr;
}

GraphicsSize GetGraphicsResolution() {
  if (!gGraphicsOutput || !gGraphicsOutput->mode || !gGraphicsOutput->mode->info) return {};
  return {gGraphicsOutput->mode->info->width, gGraphicsOutput->mode->info->height};
}

void SetClosestGraphicsMode(GraphicsSize wanted) {
  if (!gGraphicsOutput) return;
  std::optional<uint32_t> closest;
  int64_t least = INT64_MAX;
  for (const efi::ScreenResolution& offer : efi::ListResolutions(*gGraphicsOutput)) {
    const int64_t distance =
        std::abs(int64_t{offer.width} - wanted.width) + std::abs(int64_t{offer.height} - wanted.height);
    if (distance > least) continue;
    least = distance;
    closest = offer.mode;
  }
  if (!closest) return;
  IgnoreError(gGraphicsOutput->SetMode(gGraphicsOutput, *closest));
  ForgetFlushedScreen();
}

void SetConsoleScreenMode(efi::ScreenMode mode) {
  if (gConsoleControl) IgnoreError(gConsoleControl->SetMode(gConsoleControl, mode));
}

void ClearGraphicsScreen() {
  Fill(WholeScreen(), {});
  ForgetFlushedScreen();
}

void FillGraphicsRect(const GraphicsRect& area, efi::BltPixel color) {
  if (gQuietBoot) Fill(area, color);
}

PixelBuffer ReadGraphicsRect(const GraphicsRect& area) {
  PixelBuffer pixels(static_cast<uint32_t>(area.width), static_cast<uint32_t>(area.height));
  if (!gGraphicsOutput || pixels.empty() ||
      Failed(gGraphicsOutput->Blt(gGraphicsOutput, pixels.data(), efi::BltOperation::kVideoToBuffer, area.x,
                                  area.y, 0, 0, pixels.width(), pixels.height(), 0))) {
    return {};
  }
  return pixels;
}

PixelBuffer ReadGraphicsScreen() { return ReadGraphicsRect(WholeScreen()); }

void WriteGraphicsScreen(const PixelBuffer& screen) {
  if (!gGraphicsOutput || screen.empty()) return;
  IgnoreError(gGraphicsOutput->Blt(gGraphicsOutput, const_cast<efi::BltPixel*>(screen.data()),
                                   efi::BltOperation::kBufferToVideo, 0, 0, 0, 0, screen.width(),
                                   screen.height(), 0));
  ForgetFlushedScreen();
}

PixelBuffer SaveGraphicsScreen() {
  LocateConsoleGraphicsOutput();
  return gQuietBoot ? ReadGraphicsScreen() : PixelBuffer();
}

void RestoreGraphicsScreen(PixelBuffer screen) {
  if (!screen.empty()) {
    SetConsoleScreenMode(efi::ScreenMode::kGraphics);
    const GraphicsSize saved{screen.width(), screen.height()};
    if (GetGraphicsResolution() != saved) SetClosestGraphicsMode(saved);
    WriteGraphicsScreen(screen);
  }
  if (!gST->conOut || (gQuietBoot && gGraphicsOutput)) return;
  ClearGraphicsScreen();
  ClearBgrtDisplayedStatus();
  DrawPostScreen();
}

void UpdateProgressBar() {
  ProgressBarRecord& bar = gProgressBar;
  bar.position += bar.step;
  if (!bar.screenReady || bar.position > bar.width) return;
  FillGraphicsRect({bar.x, bar.y, bar.width, bar.height}, bar.background);
  FillGraphicsRect({bar.x, bar.y, bar.position, bar.height}, bar.bar);
  FillGraphicsRect({bar.x, bar.y, bar.width, kProgressBorder}, bar.border);
  FillGraphicsRect({bar.x, bar.y + bar.height - kProgressBorder, bar.width, kProgressBorder}, bar.border);
  FillGraphicsRect({bar.x, bar.y, kProgressBorder, bar.height}, bar.border);
  FillGraphicsRect({bar.x + bar.width - kProgressBorder, bar.y, kProgressBorder, bar.height}, bar.border);
}

}  // namespace zentor
