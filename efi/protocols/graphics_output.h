// Graphics Output: screen modes and block transfers of pixels, and the display's EDID block.
#pragma once

#include "efi/types.h"

namespace efi {

struct BltPixel {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;

  friend constexpr bool operator==(const BltPixel&, const BltPixel&) = default;
};
static_assert(sizeof(BltPixel) == 4);

enum class PixelFormat : uint32_t { kRgb, kBgr, kBitMask, kBltOnly };
enum class BltOperation : uint32_t { kVideoFill, kVideoToBuffer, kBufferToVideo, kVideoToVideo };

struct GraphicsModeInfo {
  uint32_t version;
  uint32_t width;
  uint32_t height;
  PixelFormat pixelFormat;
  uint32_t pixelMasks[4];
  uint32_t pixelsPerScanLine;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsMode {
  uint32_t maxMode;
  uint32_t mode;
  GraphicsModeInfo* info;
  size_t infoSize;
  PhysicalAddress frameBufferBase;
  size_t frameBufferSize;
};

struct GraphicsOutput {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;
  // The caller frees `info`.
  Status(EFIAPI* QueryMode)(GraphicsOutput* self, uint32_t mode, size_t* infoSize, GraphicsModeInfo** info);
  Status(EFIAPI* SetMode)(GraphicsOutput* self, uint32_t mode);
  // `delta` is the buffer's row length in bytes; 0 means `width` pixels.
  Status(EFIAPI* Blt)(GraphicsOutput* self, BltPixel* buffer, BltOperation operation, size_t sourceX,
                      size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height,
                      size_t delta);
  GraphicsMode* mode;
};

struct ScreenResolution {
  uint32_t mode;
  uint32_t width;
  uint32_t height;
};

// Every mode that answers a query, in mode order.
std::vector<ScreenResolution> ListResolutions(GraphicsOutput& output);

struct EdidActive {
  static constexpr Guid kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;
  uint32_t size;
  const std::byte* edid;
};

}  // namespace efi
