// Inside the JPEG decoder: the marker codes, the scan's bit stream and its Huffman codes (ITU-T T.81).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zentor {

enum JpegMarker : uint8_t {
  kJpegBaselineFrame = 0xC0,
  kJpegHuffmanTables = 0xC4,
  kJpegFirstRestart = 0xD0,
  kJpegLastRestart = 0xD7,
  kJpegStartOfImage = 0xD8,
  kJpegEndOfImage = 0xD9,
  kJpegStartOfScan = 0xDA,
  kJpegQuantizationTables = 0xDB,
  kJpegRestartInterval = 0xDD,
  kJpegFirstApplication = 0xE0,
  kJpegMarkerPrefix = 0xFF,
};

constexpr bool IsJpegRestartMarker(uint8_t marker) {
  return marker >= kJpegFirstRestart && marker <= kJpegLastRestart;
}

inline constexpr int kJpegBlockSide = 8;
inline constexpr int kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;
inline constexpr int kJpegMaxCodeLength = 16;

// Reads the scan most significant bit first. Past its end it gives zeros, and overrun() turns true.
class JpegBitReader {
 public:
  JpegBitReader(std::span<const std::byte> scan, bool hasRestarts) : scan_(scan), hasRestarts_(hasRestarts) {}

  // Makes sure of enough bits for one code and its value.
  void Prepare() {
    if (count_ < 2 * kJpegMaxCodeLength) Refill();
  }

  // 1 to 16 bits.
  uint32_t Peek(int count) const { return static_cast<uint32_t>(bits_ >> (kCapacity - count)); }

  void Drop(int count) {
    bits_ <<= count;
    count_ -= count;
  }

  // Steps over a restart marker if nothing but padding lies before it.
  bool TakeRestartMarker();

  bool overrun() const { return count_ < 0; }

 private:
  static constexpr int kCapacity = 64;

  void Refill();
  uint8_t ByteAt(size_t index) const;

  std::span<const std::byte> scan_;
  bool hasRestarts_;
  size_t position_ = 0;
  uint64_t bits_ = 0;  // left-aligned
  int count_ = 0;
};

class JpegHuffmanTable {
 public:
  static constexpr int kBadCode = -1;

  // `table` holds 16 counts and that many symbols. False when the counts allow no prefix code.
  [[nodiscard]] bool Build(std::span<const std::byte> table);

  // The next symbol, or kBadCode.
  int Decode(JpegBitReader& in) const {
    const ShortCode code = shortCodes_[in.Peek(kShortLength)];
    if (code.length == 0) return DecodeLongCode(in);
    in.Drop(code.length);
    return code.symbol;
  }

 private:
  // Nearly all codes are this short, and are found by one look-up.
  static constexpr int kShortLength = 9;

  struct ShortCode {
    uint8_t length;
    uint8_t symbol;
  };

  // The codes of one length are consecutive numbers, and so are the places of their symbols.
  struct CodeRange {
    uint32_t firstCode;
    uint32_t count;
    uint32_t firstSymbol;
  };

  int DecodeLongCode(JpegBitReader& in) const;

  std::array<ShortCode, 1 << kShortLength> shortCodes_{};
  std::array<CodeRange, kJpegMaxCodeLength + 1> ranges_{};
  std::span<const std::byte> symbols_;
};

}  // namespace zentor
