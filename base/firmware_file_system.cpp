#include "base/firmware_file_system.h"

#include <algorithm>
#include <bit>

#include "efi/handles.h"

namespace zentor {
namespace {

constexpr uint32_t kErasePolarity = 0x800;  // erased flash reads as ones, and so do the states of files
constexpr uint8_t kFileStateBits = 0x3F;
constexpr uint8_t kHeaderConstruction = 0x01;
constexpr uint8_t kDataValid = 0x04;
constexpr uint8_t kMarkedForUpdate = 0x08;
constexpr uint8_t kHeaderInvalid = 0x20;

enum class FileLife {
  kErased,   // the free space after the last file
  kUnsized,  // a header that never became valid, whose size cannot be trusted
  kDead,     // not yet written in full, or deleted: passed over by its size
  kLive,
};

// A file counts by the last step of its life that it has reached. Steps are written by flipping erased bits.
FileLife LifeOf(uint8_t state, bool erasedIsOne) {
  const auto steps = static_cast<uint8_t>((erasedIsOne ? ~state : state) & kFileStateBits);
  if (steps == 0) return FileLife::kErased;
  const int last = 1 << (std::bit_width(steps) - 1);
  if (last == kHeaderConstruction || last == kHeaderInvalid) return FileLife::kUnsized;
  return last == kDataValid || last == kMarkedForUpdate ? FileLife::kLive : FileLife::kDead;
}

}  // namespace

void SkipPadding(ByteReader& in, size_t alignment) {
  in.Skip(std::min((alignment - in.position() % alignment) % alignment, in.remaining()));
}

ByteSpan TakeBody(ByteReader& in, size_t start, uint64_t size) {
  const size_t headerSize = in.position() - start;
  if (size < headerSize) in.Fail();
  return in.Bytes(size - headerSize);
}

void SkipVolumeHeaders(ByteReader& in, const VolumeHeader& header) {
  in.Seek(header.headerLength);
  if (header.extensionOffset != 0)
    TakeBody(in, header.extensionOffset, in.Seek(header.extensionOffset).Skip(sizeof(Guid)).U32());
}

std::optional<std::pair<FileHeader, ByteSpan>> ReadNextFile(ByteReader& in, const VolumeHeader& volume) {
  const bool erasedIsOne = volume.attributes & kErasePolarity;
  while (in.remaining() >= sizeof(FileHeader)) {
    const size_t start = in.position();
    const auto header = in.Read<FileHeader>();
    const FileLife life = LifeOf(header.state, erasedIsOne);
    if (life == FileLife::kErased) return std::nullopt;
    const uint64_t size = header.attributes & FileHeader::kLarge ? in.U64() : LoadLittleEndian(header.size);
    if (life == FileLife::kUnsized) continue;  // the next header may follow at once
    const ByteSpan body = TakeBody(in, start, size);
    if (life == FileLife::kLive || !in.ok()) return std::pair(header, body);
    SkipPadding(in, kFileAlignment);
  }
  return std::nullopt;
}

std::optional<SectionRecord> ReadNextSection(ByteReader& in, ByteSpan sections) {
  if (in.remaining() < sizeof(uint32_t) || ByteReader(in).U32() == kErasedSection) return std::nullopt;
  const size_t start = in.position();
  const uint32_t size = in.U24();
  const auto type = in.Read<efi::SectionType>();
  const ByteSpan body = TakeBody(in, start, size == kExtendedSectionSize ? in.U32() : size);
  if (!in.ok()) return SectionRecord{type, {}, {}};
  return SectionRecord{type, sections.subspan(start, in.position() - start), body};
}

// A raw section inside an encapsulation would be found first by the firmware's own search, so a file with
// one ahead of the top-level raw section is left to that search.
std::optional<ByteSpan> FindRawSectionInVolume(ByteSpan volume, const Guid& file) {
  const auto header = ByteReader(volume).Read<VolumeHeader>();
  if (header.signature != VolumeHeader::kSignature || header.length > volume.size()) return std::nullopt;
  ByteReader in(volume.first(header.length));
  SkipVolumeHeaders(in, header);
  for (SkipPadding(in, kFileAlignment); const auto entry = ReadNextFile(in, header);
       SkipPadding(in, kFileAlignment)) {
    if (!in.ok()) return std::nullopt;
    const auto& [fileHeader, body] = *entry;
    if (Guid(fileHeader.name) != file) continue;
    for (ByteReader sections(body); const auto section = ReadNextSection(sections, body);
         SkipPadding(sections, kSectionAlignment)) {
      if (!sections.ok()) return std::nullopt;
      if (section->type == efi::SectionType::kRaw) return section->body;
      if (section->type == efi::SectionType::kCompression || section->type == efi::SectionType::kGuidDefined)
        return std::nullopt;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ByteSpan> FindRawSectionInPlace(const Guid& file) {
  for (const efi::Handle handle : efi::HandlesWith<efi::FirmwareVolume2>()) {
    auto* storage = efi::Open<efi::FirmwareVolumeBlock>(handle);
    efi::PhysicalAddress address = 0;
    if (!storage || Failed(storage->GetPhysicalAddress(storage, &address)) || address == 0) continue;
    const auto* start = reinterpret_cast<const std::byte*>(address);
    const auto header = ByteReader(BytesAt(start, sizeof(VolumeHeader))).Read<VolumeHeader>();
    if (header.signature != VolumeHeader::kSignature) continue;
    if (const auto found = FindRawSectionInVolume(BytesAt(start, header.length), file)) return found;
  }
  return std::nullopt;
}

}  // namespace zentor
