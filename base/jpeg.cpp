// The scan of the JPEG decoder: blocks, the inverse DCT and the colour conversion, all in 14-bit fixed point.
#include "base/jpeg.h"

#include <algorithm>

#include "base/jpeg_entropy.h"

namespace zentor {
namespace {

using Block = std::array<int16_t, kJpegBlockSize>;

constexpr int kFractionBits = 14;
constexpr int kLumaOffset = 128;
constexpr int kEndOfBlock = 0;

// The row-order place of each coefficient in the order of the file.
constexpr std::array<uint8_t, kJpegBlockSize> kZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// kSecN is 1 / (2 cos(N pi / 16)), the factors of Lee's fast inverse DCT.
constexpr uint32_t kSec1 = 8352;
constexpr uint32_t kSec2 = 8867;
constexpr uint32_t kSec3 = 9852;
constexpr uint32_t kSec4 = 11585;
constexpr uint32_t kSec5 = 14745;
constexpr uint32_t kSec6 = 21407;
constexpr uint32_t kSec7 = 41990;

// Hostile coefficients may wrap the product, which only makes a wrong picture.
int32_t Times(int32_t value, uint32_t factor) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) * factor) >> kFractionBits;
}

template <int kStride>
void JpegIdct8(int16_t* values) {
  const auto x = [values](int i) -> int32_t { return values[i * kStride]; };
  const int32_t a0 = Times(x(0), kSec4);
  const int32_t a4 = Times(x(4), kSec4);
  const int32_t m = Times(x(6) + x(2), kSec4);
  const int32_t o = Times(x(2) + m, kSec2);
  const int32_t b = Times(x(2) - m, kSec6);
  const std::array even = {a0 + a4 + o, a0 - a4 + b, a0 - a4 - b, a0 + a4 - o};

  const int32_t e = Times(x(7) + x(5) + x(1) + x(3), kSec4);
  const int32_t f = Times(x(1) + x(3) + e, kSec2);
  const int32_t h = Times(x(1) + x(3) - e, kSec6);
  const int32_t g = Times(x(3) + x(5), kSec4);
  const std::array odd = {Times(x(1) + g + f, kSec1), Times(x(1) - g + h, kSec3), Times(x(1) - g - h, kSec5),
                          Times(x(1) + g - f, kSec7)};

  for (size_t i = 0; i < even.size(); ++i) {
    values[i * kStride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    values[(kJpegBlockSide - 1 - i) * kStride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

// What JpegIdct8 makes of a lone first value, in all eight places.
int16_t FlatIdct(int16_t value) { return static_cast<int16_t>(Times(value, kSec4) >> 1); }

// `places` is the OR of the places of all AC coefficients, and so at least the last of them.
void InverseDct(Block& block, unsigned places) {
  if (places == 0) return block.fill(FlatIdct(FlatIdct(block[0])));
  for (unsigned row = 0; row <= places / kJpegBlockSide; ++row) JpegIdct8<1>(&block[row * kJpegBlockSide]);
  for (int column = 0; column < kJpegBlockSide; ++column) JpegIdct8<kJpegBlockSide>(&block[column]);
}

// What a pair of chroma values adds to the luma.
struct Tint {
  int16_t red;
  int16_t green;
  int16_t blue;
};

Tint TintOf(int32_t cb, int32_t cr) {
  constexpr int32_t kRedPerCr = 23400;
  constexpr int32_t kGreenPerCb = 5638;
  constexpr int32_t kGreenPerCr = 11700;
  constexpr int32_t kBluePerCb = 28190;
  return {.red = static_cast<int16_t>((kRedPerCr * cr) >> kFractionBits),
          .green = static_cast<int16_t>((-kGreenPerCb * cb - kGreenPerCr * cr) >> kFractionBits),
          .blue = static_cast<int16_t>((((kGreenPerCb * cb) >> 3) + kBluePerCb * cb) >> kFractionBits)};
}

uint8_t Channel(int luma, int16_t tint) {
  return static_cast<uint8_t>(std::clamp<int16_t>(static_cast<int16_t>(luma + tint), 0, UINT8_MAX));
}

class ScanDecoder {
 public:
  ScanDecoder(const JpegFile& file, std::span<efi::BltPixel> pixels, uint8_t alpha)
      : file_(file), pixels_(pixels), alpha_(alpha), in_(file.scan, file.restartInterval.value_or(0) != 0) {}

  bool DecodeScan() {
    if (!luma_.Build(file_.luma) || !chroma_.Build(file_.chroma)) return false;
    const uint32_t side = file_.subsampled ? 2 * kJpegBlockSide : kJpegBlockSide;
    const uint32_t interval = file_.restartInterval.value_or(0);
    uint32_t done = 0;
    for (uint32_t y = 0; y < file_.height; y += side) {
      for (uint32_t x = 0; x < file_.width; x += side) {
        if (!(file_.subsampled ? DecodeMcu<2>(x, y) : DecodeMcu<1>(x, y))) return false;
        if (interval != 0 && ++done % interval == 0 && in_.TakeRestartMarker()) predictors_ = {};
      }
    }
    return true;
  }

 private:
  struct Tables {
    bool Build(const JpegTables& tables) {
      quantization = tables.quantization;
      return dc.Build(tables.dcCodes) && ac.Build(tables.acCodes);
    }

    std::span<const std::byte> quantization;
    JpegHuffmanTable dc;
    JpegHuffmanTable ac;
  };

  struct Predictors {
    int16_t y;
    int16_t cb;
    int16_t cr;
  };

  // The signed value that follows a symbol, whose low nibble is its length in bits.
  int ReadValue(int symbol) {
    const int length = symbol & 0xF;
    if (length == 0) return 0;
    const auto bits = static_cast<int>(in_.Peek(length));
    in_.Drop(length);
    return bits >> (length - 1) ? bits : bits - ((1 << length) - 1);
  }

  bool DecodeBlock(const Tables& tables, int16_t& predictor, Block& block) {
    const auto dequantize = [&](int value, int k) {
      return static_cast<int16_t>(value * static_cast<int>(tables.quantization[k]));
    };
    block = {};
    in_.Prepare();
    int symbol = tables.dc.Decode(in_);
    if (symbol == JpegHuffmanTable::kBadCode) return false;
    predictor = static_cast<int16_t>(predictor + ReadValue(symbol));
    block[0] = dequantize(predictor, 0);

    unsigned places = 0;
    for (int k = 1; k < kJpegBlockSize; ++k) {
      in_.Prepare();
      symbol = tables.ac.Decode(in_);
      if (symbol == kEndOfBlock) break;
      if (symbol == JpegHuffmanTable::kBadCode) return false;
      k += symbol >> 4;  // a run of zeros
      if (k >= kJpegBlockSize) return false;
      block[kZigZag[k]] = dequantize(ReadValue(symbol), k);
      places |= kZigZag[k];
    }
    InverseDct(block, places);
    return !in_.overrun();
  }

  // An MCU is kScale x kScale luma blocks, then one block of each chroma component for all of them.
  template <int kScale>
  bool DecodeMcu(uint32_t x, uint32_t y) {
    std::array<Block, kScale * kScale> luma;
    Block cb;
    Block cr;
    for (Block& block : luma) {
      if (!DecodeBlock(luma_, predictors_.y, block)) return false;
    }
    if (!DecodeBlock(chroma_, predictors_.cb, cb) || !DecodeBlock(chroma_, predictors_.cr, cr)) return false;

    std::array<Tint, kJpegBlockSize> tints;
    for (int i = 0; i < kJpegBlockSize; ++i) tints[i] = TintOf(cb[i], cr[i]);
    for (int i = 0; i < kScale * kScale; ++i) {
      const int left = i % kScale * kJpegBlockSide;
      const int top = i / kScale * kJpegBlockSide;
      StoreBlock<kScale>(x + left, y + top, luma[i], &tints[top / kScale * kJpegBlockSide + left / kScale]);
    }
    return true;
  }

  // What lies beyond the picture's edges is dropped.
  template <int kScale>
  void StoreBlock(uint32_t x, uint32_t y, const Block& luma, const Tint* tints) {
    if (x >= file_.width || y >= file_.height) return;
    const uint32_t columns = std::min<uint32_t>(kJpegBlockSide, file_.width - x);
    const uint32_t rows = std::min<uint32_t>(kJpegBlockSide, file_.height - y);
    for (uint32_t row = 0; row < rows; ++row) {
      std::array<efi::BltPixel, kJpegBlockSide> line;
      for (int column = 0; column < kJpegBlockSide; ++column) {
        const int level = luma[row * kJpegBlockSide + column] + kLumaOffset;
        const Tint& tint = tints[row / kScale * kJpegBlockSide + column / kScale];
        line[column] = {Channel(level, tint.blue), Channel(level, tint.green), Channel(level, tint.red),
                        alpha_};
      }
      efi::BltPixel* target = &pixels_[size_t{y + row} * file_.width + x];
      if (columns == line.size()) {
        std::copy(line.begin(), line.end(), target);  // a fixed size needs no call
      } else {
        std::copy_n(line.begin(), columns, target);
      }
    }
  }

  const JpegFile& file_;
  std::span<efi::BltPixel> pixels_;
  uint8_t alpha_;
  JpegBitReader in_;
  Tables luma_;
  Tables chroma_;
  Predictors predictors_{};
};

}  // namespace

bool JpegDecodeImage(const JpegFile& file, std::span<efi::BltPixel> pixels, uint8_t alpha) {
  if (pixels.size() < size_t{file.width} * file.height) return false;
  return ScanDecoder(file, pixels, alpha).DecodeScan();
}

uint32_t YCbCrToRgb(int16_t y, int16_t cb, int16_t cr) {
  const Tint tint = TintOf(cb, cr);
  return Channel(y, tint.red) << 16 | Channel(y, tint.green) << 8 | Channel(y, tint.blue);
}

}  // namespace zentor
