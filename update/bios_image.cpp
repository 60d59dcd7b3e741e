#include "update/bios_image.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "efi/pool.h"
#include "include/protocols/bios_flash.h"
#include "update/section_unpacker.h"

namespace zentor {
namespace {

constexpr size_t kVolumeSearchStep = 4096;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr int kMaxNesting = 8;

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
  static constexpr uint8_t kErased = 0xFF;

  Guid name;
  uint16_t checksum;
  efi::FileType type;
  uint8_t attributes;
  std::byte size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

constexpr auto kPadFile = static_cast<efi::FileType>(0xF0);
constexpr uint32_t kExtendedSectionSize = 0xFFFFFF;
constexpr uint32_t kErasedSection = 0xFFFFFFFF;

// Padding may be missing at the very end.
void SkipPadding(ByteReader& in, size_t alignment) {
  in.Skip(std::min((alignment - in.position() % alignment) % alignment, in.remaining()));
}

// The rest of a record of `size` bytes that began at `start`.
ByteSpan TakeBody(ByteReader& in, size_t start, uint64_t size) {
  const size_t headerSize = in.position() - start;
  if (size < headerSize) in.Fail();
  return in.Bytes(size - headerSize);
}

// The part of the file that holds the volumes.
std::optional<ByteSpan> SkipCapsuleHeader(ByteSpan file) {
  const auto header = ByteReader(file).Read<BiosCapsuleHeader>();
  if (Guid(header.guid) != BiosCapsuleHeader::kGuid) return file;
  if (header.fileSize > file.size() || header.imageOffset > file.size()) return std::nullopt;
  return header.fileSize == file.size() ? file.subspan(header.imageOffset) : file;
}

// Each walk answers whether all that it met was sound. They go on after a find, to check the remaining
// lengths.
class SectionSearch {
 public:
  SectionSearch(const Guid& name, efi::SectionType type) : name_(name), type_(type) {}

  bool WalkVolumes(ByteSpan data, int depth) {
    for (ByteReader in(data); in.remaining() >= sizeof(VolumeHeader);) {
      const auto header = ByteReader(in).Read<VolumeHeader>();
      if (header.signature != VolumeHeader::kSignature) {
        in.Skip(std::min(kVolumeSearchStep, in.remaining()));
        continue;
      }
      const ByteSpan volume = in.Bytes(header.length);
      if (volume.size() < sizeof(header)) return false;
      if (header.headerLength == sizeof(header) && !FindFfsFileInFv(volume, header.extensionOffset, depth))
        return false;
    }
    return true;
  }

  std::optional<Bytes> TakeFound() { return std::move(found_); }

 private:
  // What a walk over sections is after: the section itself, or a volume that may hold its file.
  enum class Goal { kSection, kVolume };

  bool FindFfsFileInFv(ByteSpan volume, size_t extensionOffset, int depth) {
    ByteReader in(volume);
    in.Seek(sizeof(VolumeHeader));
    if (extensionOffset != 0)
      TakeBody(in, extensionOffset, in.Seek(extensionOffset).Skip(sizeof(Guid)).U32());
    for (SkipPadding(in, kFileAlignment); in.remaining() >= sizeof(FileHeader);
         SkipPadding(in, kFileAlignment)) {
      const size_t start = in.position();
      const auto header = in.Read<FileHeader>();
      if (header.state == FileHeader::kErased) break;
      const ByteSpan body = TakeBody(
          in, start, header.attributes & FileHeader::kLarge ? in.U64() : LoadLittleEndian(header.size));
      if (!in.ok() || !SearchFile(header, body, depth)) return false;
    }
    return in.ok();
  }

  bool SearchFile(const FileHeader& header, ByteSpan body, int depth) {
    if (found_ || header.type == efi::FileType::kRaw || header.type == kPadFile) return true;
    if (Guid(header.name) == name_) return WalkSections(body, Goal::kSection, depth + 1);
    return header.type != efi::FileType::kVolumeImage || WalkSections(body, Goal::kVolume, depth + 1);
  }

  bool WalkSections(ByteSpan sections, Goal goal, int depth) {
    if (depth > kMaxNesting) return false;
    for (ByteReader in(sections); in.remaining() >= sizeof(uint32_t); SkipPadding(in, kSectionAlignment)) {
      if (ByteReader(in).U32() == kErasedSection) break;
      const size_t start = in.position();
      const uint32_t size = in.U24();
      const auto type = in.Read<efi::SectionType>();
      const ByteSpan body = TakeBody(in, start, size == kExtendedSectionSize ? in.U32() : size);
      if (!in.ok()) return false;
      if (!found_ &&
          !SearchSection(type, sections.subspan(start, in.position() - start), body, goal, depth)) {
        return false;
      }
    }
    return true;
  }

  bool SearchSection(efi::SectionType type, ByteSpan whole, ByteSpan body, Goal goal, int depth) {
    if (goal == Goal::kSection && type == type_) return Keep(body);
    if (goal == Goal::kVolume && type == efi::SectionType::kVolumeImage) return WalkVolumes(body, depth);
    // A section that cannot be unpacked here is passed over: the file may well be in another.
    std::optional<Bytes> inner;
    if (type == efi::SectionType::kCompression) inner = unpacker_.ExtractCompressedSection(body);
    if (type == efi::SectionType::kGuidDefined) inner = unpacker_.ExtractGuidedSection(whole, body);
    return !inner || WalkSections(*inner, goal, depth + 1);
  }

  bool Keep(ByteSpan body) {
    if (!efi::TryResize(found_.emplace(), body.size())) return false;
    std::copy(body.begin(), body.end(), found_->begin());
    return true;
  }

  Guid name_;
  efi::SectionType type_;
  SectionUnpacker unpacker_;
  std::optional<Bytes> found_;
};

}  // namespace

std::optional<Bytes> FindFfsSection(ByteSpan imageFile, const Guid& name, efi::SectionType type) {
  const std::optional<ByteSpan> volumes = SkipCapsuleHeader(imageFile);
  SectionSearch search(name, type);
  if (!volumes || !search.WalkVolumes(*volumes, 0)) return std::nullopt;
  return search.TakeFound();
}

}  // namespace zentor
