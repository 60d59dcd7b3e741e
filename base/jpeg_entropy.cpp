#include "base/jpeg_entropy.h"

#include <algorithm>
#include <climits>

namespace zentor {

uint8_t JpegBitReader::ByteAt(size_t index) const {
  return index < scan_.size() ? static_cast<uint8_t>(scan_[index]) : uint8_t{kJpegEndOfImage};
}

void JpegBitReader::Refill() {
  while (!overrun() && count_ <= kCapacity - CHAR_BIT && position_ < scan_.size()) {
    const uint8_t byte = ByteAt(position_);
    if (byte == kJpegMarkerPrefix) {
      const uint8_t marker = ByteAt(position_ + 1);
      if (marker == kJpegEndOfImage || (hasRestarts_ && IsJpegRestartMarker(marker))) return;
      position_ += 2;
      if (marker != 0) continue;  // a stray marker; FF 00 is the data byte FF
    } else {
      ++position_;
    }
    bits_ |= uint64_t{byte} << (kCapacity - CHAR_BIT - count_);
    count_ += CHAR_BIT;
  }
}

bool JpegBitReader::TakeRestartMarker() {
  Refill();
  if (count_ >= CHAR_BIT || ByteAt(position_) != kJpegMarkerPrefix ||
      !IsJpegRestartMarker(ByteAt(position_ + 1))) {
    return false;
  }
  position_ += 2;
  bits_ = 0;
  count_ = 0;
  return true;
}

bool JpegHuffmanTable::Build(std::span<const std::byte> table) {
  symbols_ = table.subspan(kJpegMaxCodeLength);
  uint32_t code = 0;
  uint32_t symbol = 0;
  for (int length = 1; length <= kJpegMaxCodeLength; ++length) {
    const auto count = static_cast<uint32_t>(table[length - 1]);
    if (code + count > 1u << length) return false;
    ranges_[length] = {.firstCode = code, .count = count, .firstSymbol = symbol};
    for (uint32_t i = 0; i < count && length <= kShortLength; ++i) {
      const int spareBits = kShortLength - length;
      std::fill_n(&shortCodes_[(code + i) << spareBits], 1 << spareBits,
                  ShortCode{static_cast<uint8_t>(length), static_cast<uint8_t>(symbols_[symbol + i])});
    }
    symbol += count;
    code = (code + count) * 2;
  }
  return true;
}

int JpegHuffmanTable::DecodeLongCode(JpegBitReader& in) const {
  for (int length = kShortLength + 1; length <= kJpegMaxCodeLength; ++length) {
    const CodeRange& range = ranges_[length];
    const uint32_t place = in.Peek(length) - range.firstCode;
    if (place >= range.count) continue;
    in.Drop(length);
    return static_cast<int>(symbols_[range.firstSymbol + place]);
  }
  return kBadCode;
}

}  // namespace zentor
