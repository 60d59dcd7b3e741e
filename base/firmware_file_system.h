// The layout of a firmware volume: a header, then files on 8-byte boundaries, each holding sections on
// 4-byte boundaries. Every length is held to that of the thing around it.
#pragma once

#include <optional>
#include <utility>

#include "base/byte_reader.h"
#include "efi/protocols/firmware_volume.h"

namespace zentor {

struct [[gnu::packed]] VolumeHeader {
  static constexpr uint32_t kSignature = 0x4856465F;  // "_FVH"

  std::byte zeros[16];
  Guid fileSystem;
  uint64_t length;
  uint32_t signature;
  uint32_t attributes;
  uint16_t headerLength;
  uint16_t checksum;
  uint16_t extensionOffset;
  std::byte revisionAndBlockMap[18];
};
static_assert(sizeof(VolumeHeader) == 72);

struct [[gnu::packed]] FileHeader {
  static constexpr uint8_t kLarge = 0x01;  // a 64-bit size follows the header

  Guid name;
  uint16_t checksum;
  efi::FileType type;
  uint8_t attributes;
  std::byte size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

inline constexpr size_t kFileAlignment = 8;
inline constexpr size_t kSectionAlignment = 4;
inline constexpr auto kPadFile = static_cast<efi::FileType>(0xF0);
inline constexpr uint32_t kExtendedSectionSize = 0xFFFFFF;
inline constexpr uint32_t kErasedSection = 0xFFFFFFFF;

// Padding may be missing at the very end.
void SkipPadding(ByteReader& in, size_t alignment);

// The rest of a record of `size` bytes that began at `start`.
ByteSpan TakeBody(ByteReader& in, size_t start, uint64_t size);

// Moves past the volume header and its extension header, if it has one, to where the files begin.
void SkipVolumeHeaders(ByteReader& in, const VolumeHeader& header);

// Reads the next file of `volume` that holds its data, header and body, or nothing at the erased space after
// the last one. Files that are deleted, not yet written in full or invalid are passed over: only a live file
// counts. A damaged length is returned with `in` failed.
std::optional<std::pair<FileHeader, ByteSpan>> ReadNextFile(ByteReader& in, const VolumeHeader& volume);

struct SectionRecord {
  efi::SectionType type;
  ByteSpan whole;  // with its header
  ByteSpan body;
};
// Reads the next section of `sections`, which `in` reads; nothing at the erased space after the last one.
std::optional<SectionRecord> ReadNextSection(ByteReader& in, ByteSpan sections);

// The body of the first raw section of `file` in one volume, where it lies, when the file has one outside
// any encapsulation. Nothing too when the volume is not sound up to there.
std::optional<ByteSpan> FindRawSectionInVolume(ByteSpan volume, const Guid& file);

// The same from the first volume that lies in memory and has it: for a file too large to copy.
std::optional<ByteSpan> FindRawSectionInPlace(const Guid& file);

}  // namespace zentor
