// Bitmaps whose information header is longer than the first version's, as image editors write them.
#include <SkBitmap.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "gui/image_decoder.h"
#include "tests/support/folders.h"
#include "tests/support/pictures.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

// Debian's ImageMagick by its full name, so that the judge is the real one.
constexpr char kConvert[] = "/usr/bin/convert";
// The size field counts from its own first byte, not from the start of the file, so a header ends
// at this offset plus infoSize: 14 + 124 = 138 for the longest ones below.
constexpr uint32_t kInfoHeaderStart = offsetof(BmpHeader, infoSize);

struct Picture {
  const char* options;
  uint32_t infoSize;
  uint16_t bitsPerPixel;
};
constexpr Picture kPalettePictures[] = {
    {"-colors 200 -type Palette", 124, 8},
    {"-colors 16 -type Palette", 124, 4},
    {"-colors 2 -type Palette", 124, 1},
    {"-monochrome", 108, 1},
};

Bytes Bmp(const Picture& picture) {
  return OutputOf(std::string(kConvert) + " rose: " + picture.options + " -compress None BMP:-");
}

// ImageMagick's own reading of a file, as packed red, green and blue bytes.
Bytes Judged(ByteSpan file) {
  WriteHostFile(ScratchPath("judged.bmp"), file);
  const Bytes ppm = OutputOf(std::string(kConvert) + " '" + ScratchPath("judged.bmp") + "' -depth 8 PPM:-");
  // The text header of a PPM varies in length, so the pixels are taken from the end: 70 * 46 * 3 =
  // 9660 bytes. The output must be at least that long for last() to be valid.
  return ToBytes(ByteSpan(ppm).last(70 * 46 * 3));
}

Bytes Channels(const PixelBuffer& image) {
  ByteWriter rgb;
  for (size_t i = 0; i < size_t{image.width()} * image.height(); ++i) {
    rgb.U8(image.data()[i].red).U8(image.data()[i].green).U8(image.data()[i].blue);
  }
  return rgb.Take();
}

// Goes row by row from the top, as a PPM orders its pixels, and leaves alpha out, so that the
// bytes compare directly.
Bytes Channels(const SkBitmap& bitmap) {
  ByteWriter rgb;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const SkColor color = bitmap.getColor(x, y);
      rgb.U8(SkColorGetR(color)).U8(SkColorGetG(color)).U8(SkColorGetB(color));
    }
  }
  return rgb.Take();
}

TEST(BmpInfoHeaders, PalettePicturesLookAsImageMagickSeesThem) {
  for (const Picture& picture : kPalettePictures) {
    SCOPED_TRACE(picture.options);
    const Bytes file = Bmp(picture);
    const auto header = ByteReader(file).Read<BmpHeader>();
    // Without these two checks, an ImageMagick that chose a shorter header or another depth would
    // let the test pass without covering its case.
    ASSERT_EQ(uint32_t{header.infoSize}, picture.infoSize);
    ASSERT_EQ(uint16_t{header.bitsPerPixel}, picture.bitsPerPixel);
    const Bytes expected = Judged(file);

    PixelBuffer logo;
    ASSERT_EQ(DecodeLogo(file, logo), EFI_SUCCESS);
    EXPECT_TRUE(Channels(logo) == expected) << "the logo decoder";

    const std::unique_ptr<SkBitmap> artwork = DecodeImage(file);
    ASSERT_TRUE(artwork);
    EXPECT_TRUE(Channels(*artwork) == expected) << "the graphical setup's decoder";
  }
}

TEST(BmpInfoHeaders, TheInformationHeaderMustBeWholeAndEndBeforeThePixels) {
  const Bytes file = Bmp(kPalettePictures[0]);
  // Patches a fresh copy at each call, so the cases stay independent and pixelOffset keeps its
  // value.
  const auto withInfoSize = [&](uint32_t size) {
    Bytes changed = file;
    StoreLittleEndian(std::span(changed).subspan(offsetof(BmpHeader, infoSize), 4), size);
    return changed;
  };
  PixelBuffer image;
  const uint32_t pixelOffset = ByteReader(file).Read<BmpHeader>().pixelOffset;
  // The largest size that fits, ending exactly where the pixels begin: with pixels at 1162, it is
  // 1162 - 14 = 1148.
  EXPECT_EQ(DecodeLogo(withInfoSize(pixelOffset - kInfoHeaderStart), image), EFI_SUCCESS)
      << "a header with no palette after it leaves the colours black";
  // The first three fall short of the first version's 40 bytes, and the fourth reaches one byte
  // into the pixels. The last is near the 32-bit limit, where 0xFFFFFFF0 + 14 + 1024 would wrap to
  // 0x3FE.
  for (const uint32_t size : {0u, 12u, 39u, pixelOffset - kInfoHeaderStart + 1, 0xFFFFFFF0u}) {
    EXPECT_EQ(DecodeLogo(withInfoSize(size), image), EFI_UNSUPPORTED) << size;
  }
}

}  // namespace
}  // namespace zentor
