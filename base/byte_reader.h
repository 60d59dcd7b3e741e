// The bounded reader through which all outside bytes are read. A read past the end gives zeros or nothing and
// clears ok() for good, so a parser reads all its fields and checks once.
#pragma once

#include <cstring>
#include <string>

#include "base/bytes.h"

namespace zentor {

class ByteReader {
 public:
  explicit ByteReader(ByteSpan data) : data_(data) {}

  bool ok() const { return ok_; }
  bool AtEnd() const { return remaining() == 0; }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }

  // A packed record or a little-endian number.
  template <typename T>
  T Read() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    const ByteSpan bytes = Bytes(sizeof(T));
    if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U24() { return static_cast<uint32_t>(LoadLittleEndian(Bytes(3))); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t U16Be() { return __builtin_bswap16(U16()); }
  uint32_t U32Be() { return __builtin_bswap32(U32()); }

  ByteSpan Bytes(size_t count) {
    if (count > remaining()) {
      Fail();
      return {};
    }
    position_ += count;
    return data_.subspan(position_ - count, count);
  }
  ByteSpan Rest() { return Bytes(remaining()); }

  // Text up to its NUL, which is consumed; a missing NUL fails.
  std::u16string Utf16z();
  std::string Asciiz();
  // A field of a fixed number of characters, cut at its first NUL.
  std::u16string Utf16(size_t characters);
  std::string Ascii(size_t characters);

  ByteReader& Skip(size_t count) {
    Bytes(count);
    return *this;
  }
  // To an offset from the start: `ByteReader(data).Seek(12).U16()` reads one field, or 0.
  ByteReader& Seek(size_t offset);

  // For a field whose value is out of range. Nothing more can be read afterwards.
  void Fail() {
    ok_ = false;
    position_ = data_.size();
  }

 private:
  ByteSpan data_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace zentor
