#include "base/bytes.h"

#include <algorithm>

namespace zentor {

uint64_t LoadLittleEndian(ByteSpan bytes) {
  uint64_t value = 0;
  for (size_t i = std::min(bytes.size(), sizeof value); i-- > 0;)
    value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

void StoreLittleEndian(MutableByteSpan bytes, uint64_t value) {
  for (std::byte& byte : bytes) {
    byte = static_cast<std::byte>(value);
    value >>= 8;
  }
}

bool IsAllZero(ByteSpan bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::byte byte) { return byte == std::byte{0}; });
}

void Wipe(MutableByteSpan bytes) {
  for (volatile std::byte& byte : bytes) byte = std::byte{0};
}

}  // namespace zentor
