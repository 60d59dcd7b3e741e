/*
 * Checks the JPEG and BMP logo decoders against pictures that Pillow and cjpeg make while the
 * tests run, so these and djpeg must be on the host. Python expressions describe the pictures,
 * helpers turn them into files in memory, and the decoded pixels are compared with a PPM of the
 * same picture. Further tests damage a good file or write one by hand, to pin down which status
 * comes back.
 */
#include "textui/logo_decoders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SkBitmap.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/jpeg.h"
#include "gui/jpeg_image_decoder.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/pictures.h"

namespace zentor {
namespace {

// Smooth in two channels and busy in the third, so that blocks of every kind come up.
std::string Artwork(int width, int height) {
  return Format(
      "Image.merge('RGB', [Image.linear_gradient('L'), Image.radial_gradient('L'), "
      "Image.effect_mandelbrot((256, 256), (-2, -1.5, 1, 1.5), 40)]).resize((%d, %d))",
      width, height);
}

std::string AsFile(ByteSpan content) {
  // The path is the same for each call, so the file must be used up before the next call writes
  // over it.
  WriteHostFile(ScratchPath("input"), content);
  return "'" + ScratchPath("input") + "'";
}

Bytes Jpeg(const std::string& options, int width = 100, int height = 60) {
  return OutputOf("cjpeg " + options + " " + AsFile(MakePicture(Artwork(width, height), "PPM")));
}

// The largest difference in any channel from the pixels at the end of a PPM file.
int DistanceFrom(const PixelBuffer& image, ByteSpan ppm) {
  const size_t count = size_t{image.width()} * image.height();
  // The header of a PPM varies in length, so the pixels are counted from the end.
  const ByteSpan expected = ppm.last(count * 3);
  int distance = 0;
  for (size_t i = 0; i < count * 3; ++i) {
    const efi::BltPixel& pixel = image.data()[i / 3];
    const int channels[] = {pixel.red, pixel.green, pixel.blue};
    distance = std::max(distance, std::abs(channels[i % 3] - static_cast<int>(expected[i])));
  }
  return distance;
}

size_t FindMarker(const Bytes& jpeg, uint8_t code, size_t from = 0) {
  const std::byte marker[] = {std::byte{0xFF}, std::byte{code}};
  return std::search(jpeg.begin() + from, jpeg.end(), marker, marker + 2) - jpeg.begin();
}

// Joins all segments of one kind, which cjpeg writes one after the other, into the first.
void JoinSegments(Bytes& jpeg, uint8_t code) {
  const size_t first = FindMarker(jpeg, code);
  // A segment's length counts its own two bytes but not the two of the marker.
  const auto lengthAt = [&](size_t at) { return int(jpeg[at + 2]) << 8 | int(jpeg[at + 3]); };
  for (size_t next; jpeg[(next = first + 2 + lengthAt(first)) + 1] == std::byte{code};) {
    // Only one length field remains: 67 and 67, each with 65 bytes of tables, join to 132.
    const int joined = lengthAt(first) + lengthAt(next) - 2;
    jpeg.erase(jpeg.begin() + next, jpeg.begin() + next + 4);
    jpeg[first + 2] = std::byte(joined >> 8);
    jpeg[first + 3] = std::byte(joined);
  }
}

Status Decode(ByteSpan file) {
  PixelBuffer image;
  return DecodeLogo(file, image);
}

TEST(JpegLogo, StaysCloseToDjpeg) {
  // Our inverse DCT is up to 8 levels off in each component, and blue takes 1.77 times its chroma.
  constexpr int kTolerance = 22;
  const struct {
    const char* options;
    int width, height;
  } cases[] = {{"-sample 1x1", 100, 60},
               {"-sample 2x2", 20, 10},
               {"-sample 2x2 -quality 100 -optimize", 131, 77},
               {"-sample 2x2 -restart 4B", 100, 60},
               {"-sample 1x1 -quality 30 -restart 1", 33, 41},
               {"-sample 1x1", 1, 1}};
  // No width or height is a multiple of 8, so in each case the picture ends inside its last
  // blocks.
  for (const auto& [options, width, height] : cases) {
    SCOPED_TRACE(options);
    const Bytes jpeg = Jpeg(options, width, height);
    PixelBuffer image;
    ASSERT_EQ(DecodeLogo(jpeg, image), EFI_SUCCESS);
    ASSERT_EQ((GraphicsSize{image.width(), image.height()}),
              (GraphicsSize{uint32_t(width), uint32_t(height)}));
    EXPECT_LE(DistanceFrom(image, OutputOf("djpeg -dct int -nosmooth " + AsFile(jpeg))), kTolerance);
  }
}

TEST(JpegLogo, TablesMayShareASegmentAndMarkerBytesInACommentMeanNothing) {
  Bytes jpeg = Jpeg("");
  PixelBuffer plain;
  ASSERT_EQ(DecodeLogo(jpeg, plain), EFI_SUCCESS);
  JoinSegments(jpeg, 0xC4);
  JoinSegments(jpeg, 0xDB);
  // Length 6 is its own two bytes and four of text, which look like an end of image and a
  // progressive frame.
  const Bytes comment = ByteWriter().U16Be(0xFFFE).U16Be(6).U16Be(0xFFD9).U16Be(0xFFC2).Take();
  jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());
  PixelBuffer joined;
  ASSERT_EQ(DecodeLogo(jpeg, joined), EFI_SUCCESS);
  EXPECT_TRUE(std::equal(plain.data(), plain.data() + 100 * 60, joined.data()));
}

TEST(JpegLogo, KindsOutsideTheSubsetAreRefused) {
  // Quality 1 gives quantisation steps above 255, which take 16-bit tables; cjpeg warns of them,
  // hence the redirection.
  for (const char* options : {"-progressive", "-arithmetic", "-grayscale", "-sample 2x1", "-quality 1"}) {
    EXPECT_EQ(Decode(Jpeg(std::string(options) + " 2>/dev/null")), EFI_UNSUPPORTED) << options;
  }
}

TEST(JpegLogo, DamageIsRefused) {
  const Bytes jpeg = Jpeg("", 32, 32);
  // At least four bytes go: the end marker and two of the scan.
  for (size_t size = 0; size < jpeg.size() - 3; ++size) {
    EXPECT_EQ(Decode(Bytes(jpeg.begin(), jpeg.begin() + size)), EFI_UNSUPPORTED) << size;
  }
  const auto withScan = [&](uint16_t pattern) {
    ByteWriter file;
    // The scan header for three components is 14 bytes with its marker, so the tables stay whole
    // and the pattern takes the place of the coded data.
    file.Append(ByteSpan(jpeg).first(FindMarker(jpeg, 0xDA) + 14));
    for (int i = 0; i < 2000; ++i) file.U16Be(pattern);
    return file.Take();
  };
  EXPECT_EQ(Decode(withScan(0xFF00)), EFI_UNSUPPORTED) << "sixteen ones are no code";
  // With cjpeg's default tables the first block gets values at places 3 and 5, then moves on by 3,
  // 2 and 2 over and over. Eight rounds reach 61, and the next value would land on 64, past the
  // last place, 63.
  EXPECT_EQ(Decode(withScan(0x39C7)), EFI_UNSUPPORTED) << "runs of zeros pass the end of the block";

  Bytes huge = jpeg;
  // Height and width follow the marker, the length and the precision byte. Both become 0x1F1F, or
  // 7967, which makes some 63 million pixels.
  std::fill_n(huge.begin() + FindMarker(huge, 0xC0) + 5, 4, std::byte{0x1F});
  GraphicsSize size;
  EXPECT_EQ(ConvertJpegToBlt(huge, {}, size), EFI_UNSUPPORTED)
      << "no buffer is asked for what cannot be there";
}

TEST(JpegLogo, ACallersBufferNeedsOnlyThePicturesOwnSize) {
  const Bytes jpeg = Jpeg("", 20, 10);
  std::vector<efi::BltPixel> pixels(20 * 10);
  GraphicsSize size;
  EXPECT_EQ(ConvertJpegToBlt(jpeg, std::span(pixels).subspan(1), size), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, (GraphicsSize{20, 10}));
  EXPECT_EQ(ConvertJpegToBlt(jpeg, pixels, size), EFI_SUCCESS);
}

TEST(JpegLogo, ColoursAreClamped) {
  EXPECT_EQ(YCbCrToRgb(128, 0, 0), 0x808080u);
  // Cb and Cr are centred on zero. Red would be 255 + 140 and is held at 255; green is 255 - 71.4,
  // cut to 183, which is 0xB7.
  EXPECT_EQ(YCbCrToRgb(255, 0, 100), 0xFFB7FFu);
  EXPECT_EQ(YCbCrToRgb(10, -100, 0), 0x0A2C00u);
}

TEST(JpegArtwork, TheGuiWantsJfifAndNoRestarts) {
  Machine machine;
  Bytes jpeg = Jpeg("");
  SkBitmap bitmap;
  ASSERT_TRUE(CJpegImageDecoder::OnDecode(jpeg, bitmap));
  EXPECT_EQ(bitmap.dimensions(), SkISize::Make(100, 60));
  EXPECT_EQ(SkColorGetA(*bitmap.getAddr32(99, 59)), 0xFFu);
  EXPECT_GT(SkColorGetR(*bitmap.getAddr32(50, 59)), 230u);

  // This byte is the J of "JFIF", after the marker and the length. The logo decoder does not ask
  // for it.
  jpeg[FindMarker(jpeg, 0xE0) + 4] = std::byte{'X'};
  EXPECT_FALSE(CJpegImageDecoder::OnDecode(jpeg, bitmap));
  EXPECT_EQ(Decode(jpeg), EFI_SUCCESS);
  EXPECT_FALSE(CJpegImageDecoder::OnDecode(Jpeg("-restart 1"), bitmap));
}

TEST(BmpLogo, EveryDepthMatchesPillow) {
  for (const char* mode : {"1", "L", "P", "RGB", "RGBA"}) {
    const std::string picture = Artwork(10, 7) + Format(".convert('%s')", mode);
    PixelBuffer image;
    ASSERT_EQ(DecodeLogo(MakePicture(picture, "BMP"), image), EFI_SUCCESS) << mode;
    EXPECT_EQ(DistanceFrom(image, MakePicture(picture + ".convert('RGB')", "PPM")), 0) << mode;
  }
}

TEST(BmpLogo, NibblesComeHighFirstAndAMissingColourIsBlack) {
  // Eight bytes hold two of the sixteen possible colours. The nibbles 1, 0 and F give 445566,
  // 112233 and, for want of an entry, black.
  const BmpHeader header{.pixelOffset = sizeof(BmpHeader) + 8, .width = 3, .height = 1, .bitsPerPixel = 4};
  PixelBuffer image;
  ASSERT_EQ(
      DecodeLogo(ByteWriter().Write(header).U32(0x112233).U32(0x445566).U32Be(0x10F00000).bytes(), image),
      EFI_SUCCESS);
  EXPECT_EQ(DistanceFrom(image, ByteWriter().U32Be(0x44556611).U32Be(0x22330000).U8(0).bytes()), 0);
}

TEST(BmpLogo, NoFieldOfTheHeaderIsTrusted) {
  // A row of 0x40000000 four-byte pixels is 2^32 bytes, which is 0 when cut to 32 bits. Offset 4
  // lies within the header itself.
  const BmpHeader headers[] = {
      {.width = 0, .height = 0},
      {.width = 4, .height = 6},  // one row more than there is
      {.width = 0xFFFFFFFF, .height = 0xFFFFFFFF},
      {.width = 0x40000000, .height = 4, .bitsPerPixel = 32},
      {.pixelOffset = 0xFFFFFFF0, .width = 1, .height = 1},
      {.pixelOffset = 4, .width = 1, .height = 1},
      {.width = 1, .height = 1, .bitsPerPixel = 16},
      {.width = 1, .height = 1, .compression = 1},
  };
  // Four pixels of three bytes in five rows are exactly 60 bytes, so this header passes and the
  // others fail by their own fields.
  EXPECT_EQ(Decode(ByteWriter().Write(BmpHeader{.width = 4, .height = 5}).Zeros(60).bytes()), EFI_SUCCESS);
  for (const BmpHeader& header : headers) {
    EXPECT_EQ(Decode(ByteWriter().Write(header).Zeros(60).bytes()), EFI_UNSUPPORTED) << &header - headers;
  }
}

}  // namespace
}  // namespace zentor
