#include "textui/logo_decoders.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/jpeg.h"

namespace zentor {
namespace {

using Palette = std::array<efi::BltPixel, 256>;

Status CheckRoom(GraphicsSize size, std::span<efi::BltPixel> pixels) {
  const uint64_t count = uint64_t{size.width} * size.height;
  if (count == 0 || count > PixelBuffer::kMaxPixels) return EFI_UNSUPPORTED;
  return count > pixels.size() ? EFI_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

efi::BltPixel ReadColor(ByteReader& in, size_t size) {
  const efi::BltPixel color = {.blue = in.U8(), .green = in.U8(), .red = in.U8()};
  in.Skip(size - 3);
  return color;
}

// Entries that the file lacks are black.
Palette ReadPalette(ByteSpan entries) {
  Palette palette{};
  ByteReader in(entries);
  for (efi::BltPixel& color : palette) color = ReadColor(in, sizeof(color));
  return palette;
}

void ReadIndexedRow(ByteReader in, int bits, const Palette& palette, std::span<efi::BltPixel> row) {
  uint8_t byte = 0;
  int bitsLeft = 0;
  for (efi::BltPixel& pixel : row) {
    if (bitsLeft == 0) {
      byte = in.U8();
      bitsLeft = 8;
    }
    bitsLeft -= bits;
    pixel = palette[(byte >> bitsLeft) & ((1 << bits) - 1)];
  }
}

}  // namespace

Status ConvertBmpToBlt(ByteSpan file, std::span<efi::BltPixel> pixels, GraphicsSize& size) {
  ByteReader in(file);
  const auto header = in.Read<BmpHeader>();
  const int bits = header.bitsPerPixel;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  // Later versions of the information header are longer, and the palette follows the one that is there.
  const uint64_t paletteStart = uint64_t{BmpHeader::kFileHeaderSize} + header.infoSize;
  if (!in.ok() || header.signature != BmpHeader::kSignature || header.compression != 0 ||
      !(indexed || bits == 24 || bits == 32) || header.infoSize < BmpHeader::kMinInfoSize ||
      paletteStart > header.pixelOffset) {
    return EFI_UNSUPPORTED;
  }
  const Palette palette = ReadPalette(in.Seek(paletteStart).Bytes(header.pixelOffset - paletteStart));
  if (header.height == 0 || in.remaining() / header.height < header.RowSize()) return EFI_UNSUPPORTED;
  size = {header.width, header.height};
  if (const Status status = CheckRoom(size, pixels); Failed(status)) return status;

  for (size_t y = size.height; y-- > 0;) {
    ByteReader source(in.Bytes(header.RowSize()));
    const auto row = pixels.subspan(y * size.width, size.width);
    if (indexed) {
      ReadIndexedRow(source, bits, palette, row);
    } else {
      for (efi::BltPixel& pixel : row) pixel = ReadColor(source, bits / 8);
    }
  }
  return EFI_SUCCESS;
}

Status ConvertJpegToBlt(ByteSpan file, std::span<efi::BltPixel> pixels, GraphicsSize& size) {
  const std::optional<JpegFile> jpeg = JpegParseMarkers(file);
  if (!jpeg) return EFI_UNSUPPORTED;
  size = {jpeg->width, jpeg->height};
  if (const Status status = CheckRoom(size, pixels); Failed(status)) return status;
  return JpegDecodeImage(*jpeg, pixels) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

Status DecodeLogo(ByteSpan file, PixelBuffer& image) {
  const auto convert = ByteReader(file).U16() == BmpHeader::kSignature ? ConvertBmpToBlt : ConvertJpegToBlt;
  GraphicsSize size;
  if (convert(file, {}, size) != EFI_BUFFER_TOO_SMALL) return EFI_UNSUPPORTED;
  image = PixelBuffer(size.width, size.height);
  if (image.empty()) return EFI_OUT_OF_RESOURCES;
  return convert(file, {image.data(), size_t{size.width} * size.height}, size);
}

}  // namespace zentor
