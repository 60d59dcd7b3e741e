#include "base/ata_identity.h"

#include "base/byte_reader.h"
#include "efi/pool.h"

namespace zentor {
namespace {

constexpr uint32_t kIdentifySize = 512;
constexpr uint64_t kStandardSectorSize = 512;

// Positions, in 16-bit words.
constexpr size_t kConfigurationWord = 0;
constexpr size_t kModelWord = 27;
constexpr size_t kModelWords = 20;
constexpr size_t kSectorCountWord = 60;
constexpr size_t kCommandSetsWord = 83;
constexpr size_t kLongSectorCountWord = 100;
constexpr size_t kSectorLayoutWord = 106;
constexpr size_t kWordsPerSectorWord = 117;

constexpr uint16_t kPacketDevice = 0x8000;
constexpr uint16_t kLongAddresses = 0x0400;
constexpr uint16_t kLayoutMask = 0xD000;
constexpr uint16_t kLayoutHasLongSectors = 0x5000;

ByteReader At(ByteSpan data, size_t word) { return ByteReader(data).Seek(word * sizeof(uint16_t)); }

std::string Model(ByteSpan data) {
  std::string model;
  for (size_t i = 0; i < kModelWords; ++i) {
    const uint16_t pair = At(data, kModelWord + i).U16();
    model += {static_cast<char>(pair >> 8), static_cast<char>(pair)};
  }
  model.resize(std::min(model.size(), model.find('\0')));
  return model.erase(model.find_last_not_of(' ') + 1);
}

uint64_t Capacity(ByteSpan data) {
  if (!(At(data, kCommandSetsWord).U16() & kLongAddresses))
    return At(data, kSectorCountWord).U32() * kStandardSectorSize;
  const bool longSectors = (At(data, kSectorLayoutWord).U16() & kLayoutMask) == kLayoutHasLongSectors;
  const uint64_t sectorSize =
      longSectors ? At(data, kWordsPerSectorWord).U32() * sizeof(uint16_t) : kStandardSectorSize;
  return At(data, kLongSectorCountWord).U64() * sectorSize;
}

}  // namespace

std::optional<AtaIdentity> ReadAtaIdentity(efi::DiskInfo& drive) {
  Bytes data(kIdentifySize);
  uint32_t size = kIdentifySize;
  Status status = drive.Identify(&drive, data.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL && efi::TryResize(data, size))
    status = drive.Identify(&drive, data.data(), &size);
  if (Failed(status)) return std::nullopt;
  return AtaIdentity{.model = Model(data),
                     .isPacketDevice = (At(data, kConfigurationWord).U16() & kPacketDevice) != 0,
                     .capacity = Capacity(data)};
}

}  // namespace zentor
