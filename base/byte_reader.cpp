#include "base/byte_reader.h"

namespace zentor {
namespace {

template <typename Char>
std::basic_string<Char> ReadTerminated(ByteReader& in) {
  std::basic_string<Char> text;
  while (const Char c = in.Read<Char>()) text += c;
  if (!in.ok()) text.clear();
  return text;
}

template <typename Char>
std::basic_string<Char> ReadField(ByteReader& in, size_t characters) {
  if (characters > in.remaining() / sizeof(Char)) in.Fail();
  ByteReader field(in.Bytes(characters * sizeof(Char)));
  std::basic_string<Char> text;
  while (const Char c = field.Read<Char>()) text += c;
  return text;
}

}  // namespace

std::u16string ByteReader::Utf16z() { return ReadTerminated<char16_t>(*this); }

std::string ByteReader::Asciiz() { return ReadTerminated<char>(*this); }

std::u16string ByteReader::Utf16(size_t characters) { return ReadField<char16_t>(*this, characters); }

std::string ByteReader::Ascii(size_t characters) { return ReadField<char>(*this, characters); }

ByteReader& ByteReader::Seek(size_t offset) {
  if (ok_ && offset <= data_.size()) {
    position_ = offset;
  } else {
    Fail();
  }
  return *this;
}

}  // namespace zentor
