// JPEG files that are sound but lie outside what the decoder handles, and one whose frame is far larger than
// its data: each must be refused, by the logo decoder and the graphical setup's alike, and the large one
// before any buffer is sized by it.
#include <SkBitmap.h>
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "gui/jpeg_image_decoder.h"
#include "tests/support/allocations.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/pictures.h"
#include "textui/logo_decoders.h"

namespace zentor {
namespace {

constexpr uint8_t kFrame = 0xC0;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr uint8_t kScan = 0xDA;

Bytes Jpeg(const std::string& options) { return OutputOf("/usr/bin/convert rose: PPM:- | cjpeg " + options); }

// Where each segment's bytes begin, after its marker and length, up to the scan header's.
std::vector<std::pair<uint8_t, size_t>> Segments(const Bytes& jpeg) {
  std::vector<std::pair<uint8_t, size_t>> segments;
  for (size_t at = 2; at + 4 <= jpeg.size();) {
    const auto marker = uint8_t(jpeg[at + 1]);
    segments.emplace_back(marker, at + 4);
    if (marker == kScan) break;
    at += 2 + (size_t(jpeg[at + 2]) << 8 | size_t(jpeg[at + 3]));
  }
  return segments;
}

size_t SegmentOf(const Bytes& jpeg, uint8_t marker) {
  for (const auto& [found, at] : Segments(jpeg)) {
    if (found == marker) return at;
  }
  ADD_FAILURE() << "no segment " << int(marker);
  return 0;
}

// The same picture with the luma and chroma Huffman tables numbered the other way round.
Bytes WithHuffmanTablesSwapped(Bytes jpeg) {
  for (const auto& [marker, at] : Segments(jpeg)) {
    if (marker != kHuffmanTables) continue;
    for (size_t table = at, end = at - 2 + (size_t(jpeg[at - 2]) << 8 | size_t(jpeg[at - 1])); table < end;) {
      jpeg[table] ^= std::byte{0x01};
      size_t symbols = 0;
      for (size_t i = 1; i <= 16; ++i) symbols += size_t(jpeg[table + i]);
      table += 17 + symbols;
    }
  }
  const size_t scan = SegmentOf(jpeg, kScan);
  for (size_t component = 0; component < 3; ++component) jpeg[scan + 2 + 2 * component] ^= std::byte{0x11};
  return jpeg;
}

struct Verdicts {
  Status logo;
  bool artwork;
};

Verdicts Decode(ByteSpan jpeg) {
  PixelBuffer image;
  SkBitmap bitmap;
  return {DecodeLogo(jpeg, image), CJpegImageDecoder::OnDecode(jpeg, bitmap)};
}

Bytes Djpeg(ByteSpan jpeg) {
  WriteHostFile(ScratchPath("judged.jpg"), jpeg);
  return OutputOf("djpeg -dct int -nosmooth '" + ScratchPath("judged.jpg") + "'");
}

class JpegSubset : public testing::Test {
  Machine machine_;
};

TEST_F(JpegSubset, FilesThatNameOtherTablesOrPrecisionsAreRefused) {
  const Bytes plain = Jpeg("-sample 2x2");
  ASSERT_EQ(Decode(plain).logo, EFI_SUCCESS);
  ASSERT_TRUE(Decode(plain).artwork);

  const Bytes swapped = WithHuffmanTablesSwapped(plain);
  ASSERT_EQ(Djpeg(swapped), Djpeg(plain)) << "the same picture to libjpeg";

  Bytes twelveBits = plain;
  twelveBits[SegmentOf(twelveBits, kFrame)] = std::byte{12};

  const std::pair<const char*, Bytes> refused[] = {
      {"Cr with the luma quantisation table", Jpeg("-sample 2x2 -qslots 0,1,0")},
      {"Huffman tables numbered the other way round", swapped},
      {"twelve-bit samples in a baseline frame", twelveBits},
  };
  for (const auto& [what, jpeg] : refused) {
    const Verdicts verdicts = Decode(jpeg);
    EXPECT_EQ(verdicts.logo, EFI_UNSUPPORTED) << what;
    EXPECT_FALSE(verdicts.artwork) << what;
  }
}

TEST_F(JpegSubset, AFrameLargerThanItsDataCouldFillIsRefusedBeforeItsBufferIsMade) {
  if (!WatchAllocations()) GTEST_SKIP() << "allocations cannot be watched in this build";
  constexpr size_t kData = 256 << 10;
  constexpr size_t kMostExpected = 4 << 20;
  for (const char* sampling : {"-sample 2x2", "-sample 1x1"}) {
    SCOPED_TRACE(sampling);
    const Bytes small = Jpeg(sampling);
    const size_t frame = SegmentOf(small, kFrame);
    Bytes jpeg(small.begin(), small.begin() + SegmentOf(small, kScan) + 10);
    for (size_t side = 0; side < 2; ++side) jpeg[frame + 1 + 2 * side] = std::byte{0x20};  // 8192 x 8192
    for (size_t side = 0; side < 2; ++side) jpeg[frame + 2 + 2 * side] = std::byte{0x00};
    jpeg.resize(jpeg.size() + kData);
    jpeg.insert(jpeg.end(), {std::byte{0xFF}, std::byte{0xD9}});

    TakeLargestAllocation();
    const Verdicts verdicts = Decode(jpeg);
    EXPECT_EQ(verdicts.logo, EFI_UNSUPPORTED);
    EXPECT_FALSE(verdicts.artwork);
    EXPECT_LT(TakeLargestAllocation(), kMostExpected);
  }
}

}  // namespace
}  // namespace zentor
