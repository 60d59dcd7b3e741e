#include "sim/screen.h"

#include <algorithm>
#include <cstring>

#include "efi/pool.h"
#include "sim/firmware.h"
#include "sim/pci_path.h"

namespace sim {
namespace {

using efi::BltOperation;
using efi::BltPixel;
using efi::GraphicsOutput;

Screen gScreen;
std::vector<ScreenSize> gModes;
efi::GraphicsModeInfo gInfo;
efi::GraphicsMode gMode{.info = &gInfo, .infoSize = sizeof gInfo};
efi::DevicePath gPath;
Handle gHandle = nullptr;

efi::GraphicsModeInfo InfoOf(ScreenSize size) {
  return {.width = size.width,
          .height = size.height,
          .pixelFormat = efi::PixelFormat::kBltOnly,
          .pixelsPerScanLine = size.width};
}

Status EFIAPI QueryMode(GraphicsOutput*, uint32_t mode, size_t* size, efi::GraphicsModeInfo** info) {
  if (mode >= gModes.size()) return EFI_INVALID_PARAMETER;
  *size = sizeof **info;
  *info = static_cast<efi::GraphicsModeInfo*>(efi::PoolCopy(zentor::BytesOf(InfoOf(gModes[mode]))));
  return *info ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

Status EFIAPI SetMode(GraphicsOutput*, uint32_t mode) {
  if (mode >= gModes.size()) return EFI_UNSUPPORTED;
  gMode.mode = mode;
  gInfo = InfoOf(gModes[mode]);
  gScreen.width = gInfo.width;
  gScreen.height = gInfo.height;
  gScreen.pixels.resize(size_t{gInfo.width} * gInfo.height);
  gScreen.Fill({0, 0, gInfo.width, gInfo.height}, {});
  return EFI_SUCCESS;
}

bool IsOnScreen(Area area) {
  return area.x < gScreen.width && area.width <= gScreen.width - area.x && area.y < gScreen.height &&
         area.height <= gScreen.height - area.y;
}

struct Rows {
  BltPixel* first;
  size_t stride;
};

Rows RowsAt(BltPixel* pixels, size_t stride, Area area) {
  return {pixels + area.y * stride + area.x, stride};
}

void CopyRows(Rows from, Rows to, size_t width, size_t height) {
  for (size_t i = 0; i < height; ++i) {
    const size_t row = to.first > from.first ? height - 1 - i : i;
    std::memmove(to.first + row * to.stride, from.first + row * from.stride, width * sizeof(BltPixel));
  }
}

Status EFIAPI Blt(GraphicsOutput*, BltPixel* buffer, BltOperation operation, size_t sourceX, size_t sourceY,
                  size_t x, size_t y, size_t width, size_t height, size_t delta) {
  RequireFirmwareMode();
  const Area source{sourceX, sourceY, width, height};
  const Area target{x, y, width, height};
  const bool fromScreen =
      operation == BltOperation::kVideoToBuffer || operation == BltOperation::kVideoToVideo;
  const bool toScreen = operation != BltOperation::kVideoToBuffer;
  if (width == 0 || height == 0 || (fromScreen && !IsOnScreen(source)) || (toScreen && !IsOnScreen(target)))
    return EFI_INVALID_PARAMETER;

  if (toScreen) gScreen.blits.push_back(target);
  if (operation == BltOperation::kVideoFill) {
    gScreen.Fill(target, *buffer);
    return EFI_SUCCESS;
  }
  const auto rows = [&](bool onScreen, Area area) {
    return onScreen ? RowsAt(gScreen.pixels.data(), gScreen.width, area)
                    : RowsAt(buffer, delta ? delta / sizeof(BltPixel) : width, area);
  };
  CopyRows(rows(fromScreen, source), rows(toScreen, target), width, height);
  return EFI_SUCCESS;
}

GraphicsOutput gOutput{QueryMode, SetMode, Blt, &gMode};

}  // namespace

uint32_t Screen::ColorAt(size_t x, size_t y) const {
  const BltPixel pixel = pixels[y * width + x];
  return pixel.red << 16 | pixel.green << 8 | pixel.blue;
}

void Screen::Fill(Area area, BltPixel pixel) {
  if (area.x >= width || area.y >= height) return;
  const size_t columns = std::min(area.width, width - area.x);
  BltPixel* first = &pixels[area.y * width + area.x];
  std::fill_n(first, columns, pixel);
  CopyRows({first, 0}, {first, width}, columns, std::min(area.height, height - area.y));
}

Screen& GetScreen() { return gScreen; }

void SetScreenModes(std::vector<ScreenSize> modes) {
  gModes = std::move(modes);
  gMode.maxMode = gModes.size();
  IgnoreError(SetMode(&gOutput, 0));
}

Handle ScreenHandle() { return gHandle; }

void ProvideScreen() {
  SetScreenModes({{1024, 768}, {800, 600}, {640, 480}, {1920, 1080}});
  gPath = PciPath(0x01, 0);
  MustInstall(gHandle, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(gPath.get()));
  MustInstall(gHandle, GraphicsOutput::kGuid, &gOutput);
}

}  // namespace sim
