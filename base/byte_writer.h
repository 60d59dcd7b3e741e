// Builds variables, files and packets field by field: the counterpart of ByteReader.
#pragma once

#include <string_view>
#include <utility>

#include "base/bytes.h"

namespace zentor {

class ByteWriter {
 public:
  // A packed record or a little-endian number.
  template <typename T>
  ByteWriter& Write(const T& value) {
    return Append(BytesOf(value));
  }

  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& U16Be(uint16_t value) { return Write(__builtin_bswap16(value)); }
  ByteWriter& U32Be(uint32_t value) { return Write(__builtin_bswap32(value)); }

  ByteWriter& Append(ByteSpan bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteWriter& Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
  }

  ByteWriter& Ascii(std::string_view text) { return Append(std::as_bytes(std::span(text))); }
  ByteWriter& Asciiz(std::string_view text) { return Ascii(text).U8(0); }
  ByteWriter& Utf16(std::u16string_view text) { return Append(std::as_bytes(std::span(text))); }
  ByteWriter& Utf16z(std::u16string_view text) { return Utf16(text).U16(0); }

  size_t size() const { return bytes_.size(); }
  ByteSpan bytes() const { return bytes_; }
  Bytes Take() { return std::exchange(bytes_, {}); }

 private:
  Bytes bytes_;
};

}  // namespace zentor
