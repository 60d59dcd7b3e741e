#include "update/bios_image.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware_file_system.h"
#include "efi/pool.h"
#include "include/protocols/bios_flash.h"
#include "update/section_unpacker.h"

namespace zentor {
namespace {

constexpr size_t kVolumeSearchStep = 4096;
constexpr int kMaxNesting = 8;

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
      if (header.headerLength == sizeof(header) && !FindFfsFileInFv(volume, header, depth)) return false;
    }
    return true;
  }

  std::optional<Bytes> TakeFound() { return std::move(found_); }

 private:
  // What a walk over sections is after: the section itself, or a volume that may hold its file.
  enum class Goal { kSection, kVolume };

  bool FindFfsFileInFv(ByteSpan volume, const VolumeHeader& header, int depth) {
    ByteReader in(volume);
    SkipVolumeHeaders(in, header);
    for (SkipPadding(in, kFileAlignment); const auto file = ReadNextFile(in, header);
         SkipPadding(in, kFileAlignment)) {
      if (!in.ok() || !SearchFile(file->first, file->second, depth)) return false;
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
    for (ByteReader in(sections); const auto section = ReadNextSection(in, sections);
         SkipPadding(in, kSectionAlignment)) {
      if (!in.ok()) return false;
      if (!found_ && !SearchSection(section->type, section->whole, section->body, goal, depth)) return false;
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
