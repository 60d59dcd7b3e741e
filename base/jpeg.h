// A decoder for the baseline JPEG files that logos and artwork use: eight-bit samples, three components,
// 4:4:4 or 4:2:0, one scan. Luma takes the tables numbered 0 and chroma those numbered 1, and a file whose
// frame or scan header names any others is refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "efi/protocols/graphics_output.h"

namespace zentor {

// The tables of one kind of component. A Huffman table is its 16 code counts followed by its symbols.
struct JpegTables {
  std::span<const std::byte> quantization;  // 64 values in zig-zag order
  std::span<const std::byte> dcCodes;
  std::span<const std::byte> acCodes;
};

// A file whose headers were found sound. The spans point into the file.
struct JpegFile {
  uint32_t width = 0;
  uint32_t height = 0;
  bool subsampled = false;  // 4:2:0
  bool hasJfifHeader = false;
  std::optional<uint16_t> restartInterval;
  JpegTables luma;
  JpegTables chroma;
  std::span<const std::byte> scan;
};

// Walks the segments up to the scan. Nothing for a damaged file or one outside the subset.
std::optional<JpegFile> JpegParseMarkers(std::span<const std::byte> data);

// Decodes into width * height packed pixels, whose fourth byte becomes `alpha`. False for corrupt data.
[[nodiscard]] bool JpegDecodeImage(const JpegFile& file, std::span<efi::BltPixel> pixels, uint8_t alpha = 0);

// 0x00RRGGBB from a luma of 0 to 255 and chroma values centred on 0.
uint32_t YCbCrToRgb(int16_t y, int16_t cb, int16_t cr);

}  // namespace zentor
