// Turns BMP and JPEG files into pixels for Blt. No size or offset in a file is trusted: a file that is
// damaged, or of a kind not handled here, gives EFI_UNSUPPORTED.
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "base/pixel_buffer.h"
#include "include/post_screen.h"

namespace zentor {

// The file header and the information header of a Windows bitmap.
struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 0x4D42;   // "BM"
  static constexpr uint32_t kFileHeaderSize = 14;  // up to `infoSize`, which opens the information header
  static constexpr uint32_t kMinInfoSize = 40;

  uint16_t signature = kSignature;
  uint32_t fileSize = 0;
  uint32_t reserved = 0;
  uint32_t pixelOffset = sizeof(BmpHeader);
  uint32_t infoSize = 40;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 24;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  uint32_t pixelsPerMetre[2] = {};
  uint32_t colorsUsed = 0;
  uint32_t importantColors = 0;

  // Rows are padded to four bytes.
  uint64_t RowSize() const { return (uint64_t{width} * bitsPerPixel + 31) / 32 * 4; }
};
static_assert(sizeof(BmpHeader) == 54);

// Both decode into the caller's packed rows and report the picture's size, also with EFI_BUFFER_TOO_SMALL.
// A BMP must be uncompressed and bottom-up, with 1, 4, 8, 24 or 32 bits a pixel.
Status ConvertBmpToBlt(ByteSpan file, std::span<efi::BltPixel> pixels, GraphicsSize& size);
Status ConvertJpegToBlt(ByteSpan file, std::span<efi::BltPixel> pixels, GraphicsSize& size);

// Either kind of file, into a new buffer.
Status DecodeLogo(ByteSpan file, PixelBuffer& image);

}  // namespace zentor
