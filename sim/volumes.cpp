#include "sim/volumes.h"

#include <algorithm>
#include <list>
#include <utility>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "efi/device_path.h"
#include "efi/dxe_services.h"
#include "efi/pool.h"
#include "sim/firmware.h"

namespace sim {
namespace {

using efi::SectionType;
using zentor::ByteReader;

constexpr size_t kHeaderLengthOffset = 48;
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kSectionHeaderSize = 4;
constexpr uint32_t kErasedSize = 0xFFFFFF;

struct Volume : efi::FirmwareVolume2 {
  std::vector<Section> sections;
  efi::DevicePath path;
  bool dispatched = false;
};

std::list<Volume> gVolumes;

Status GiveContent(ByteSpan content, void** buffer, size_t* size) {
  if (*buffer) return CopyOut(content, size, *buffer);
  *size = content.size();
  *buffer = efi::PoolCopy(content);
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

Status EFIAPI ReadVolumeSection(efi::FirmwareVolume2* self, const Guid* file, SectionType type,
                                size_t instance, void** buffer, size_t* size, uint32_t* authentication) {
  *authentication = 0;
  for (const Section& section : static_cast<Volume*>(self)->sections) {
    if (section.file == *file && section.type == type && instance-- == 0)
      return GiveContent(section.content, buffer, size);
  }
  return EFI_NOT_FOUND;
}

Bytes PackFile(const Volume& volume, const Guid& file) {
  zentor::ByteWriter out;
  for (const Section& section : volume.sections) {
    if (section.file != file) continue;
    out.Zeros(-out.size() % 4);
    out.U32(static_cast<uint32_t>(section.type) << 24 | (kSectionHeaderSize + section.content.size()))
        .Append(section.content);
  }
  return out.Take();
}

Status EFIAPI ReadVolumeFile(efi::FirmwareVolume2* self, const Guid* file, void** buffer, size_t* size,
                             efi::FileType* type, uint32_t* attributes, uint32_t* authentication) {
  const Bytes content = PackFile(*static_cast<Volume*>(self), *file);
  if (content.empty()) return EFI_NOT_FOUND;
  *attributes = *authentication = 0;
  *type = efi::FileType::kFreeform;
  if (buffer) return GiveContent(content, buffer, size);
  *size = content.size();
  return EFI_SUCCESS;
}

// The key is the position of the next file's first section.
Status EFIAPI GetNextVolumeFile(efi::FirmwareVolume2* self, void* key, efi::FileType* type, Guid* file,
                                uint32_t* attributes, size_t* size) {
  const auto& sections = static_cast<Volume*>(self)->sections;
  uint32_t& next = *static_cast<uint32_t*>(key);
  if (next >= sections.size()) return EFI_NOT_FOUND;
  *file = sections[next].file;
  while (next < sections.size() && sections[next].file == *file) ++next;
  uint32_t authentication = 0;
  return ReadVolumeFile(self, file, nullptr, size, type, attributes, &authentication);
}

void Align(ByteReader& in, size_t alignment) {
  in.Skip(std::min(-in.position() % alignment, in.remaining()));
}

Status EFIAPI ProcessFirmwareVolume(const void* bytes, size_t size, Handle* handle) {
  std::vector<Section> sections;
  ByteReader in(zentor::BytesAt(bytes, size));
  for (in.Seek(in.Seek(kHeaderLengthOffset).U16()); in.remaining() >= kFileHeaderSize; Align(in, 8)) {
    const auto file = in.Read<Guid>();
    const uint32_t fileSize = in.Skip(4).U24();
    if (fileSize == kErasedSize) break;
    for (ByteReader body(in.Skip(1).Bytes(fileSize - kFileHeaderSize)); !body.AtEnd(); Align(body, 4)) {
      const uint32_t sectionSize = body.U24();
      sections.push_back(
          {file, body.Read<SectionType>(), zentor::ToBytes(body.Bytes(sectionSize - kSectionHeaderSize))});
      if (!body.ok()) in.Fail();
    }
  }
  if (!in.ok()) return EFI_VOLUME_CORRUPTED;
  *handle = AddVolume(std::move(sections));
  return EFI_SUCCESS;
}

// A file with a dependency expression is a driver.
Status EFIAPI Dispatch() {
  Status result = EFI_NOT_FOUND;
  for (Volume& volume : gVolumes) {
    if (std::exchange(volume.dispatched, true)) continue;
    for (const Section& section : volume.sections) {
      if (section.type != SectionType::kDependency) continue;
      const auto path =
          efi::DevicePath(volume.path).Append(efi::NodeKind::kFirmwareFile, zentor::BytesOf(section.file));
      Handle image = nullptr;
      if (Failed(gBS->LoadImage(false, gImageHandle, path.get(), nullptr, 0, &image))) continue;
      IgnoreError(gBS->StartImage(image, nullptr, nullptr));
      result = EFI_SUCCESS;
    }
  }
  return result;
}

efi::DxeServices gDxeServices{.Dispatch = Dispatch, .ProcessFirmwareVolume = ProcessFirmwareVolume};

}  // namespace

Handle AddVolume(std::vector<Section> sections) {
  Volume& volume = gVolumes.emplace_back();
  volume.ReadFile = ReadVolumeFile;
  volume.ReadSection = ReadVolumeSection;
  volume.GetNextFile = GetNextVolumeFile;
  volume.keySize = sizeof(uint32_t);
  volume.sections = std::move(sections);
  volume.path.Append(efi::NodeKind::kFirmwareVolume,
                     zentor::BytesOf(Guid{.data1 = static_cast<uint32_t>(gVolumes.size())}));
  Handle handle = nullptr;
  MustInstall(handle, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(volume.path.get()));
  MustInstall(handle, efi::FirmwareVolume2::kGuid, &volume);
  return handle;
}

void ReplaceRawFile(const Guid& file, Bytes content) {
  for (Volume& volume : gVolumes) {
    for (Section& section : volume.sections) {
      if (section.file != file || section.type != SectionType::kRaw) continue;
      section.content = std::move(content);
      return;
    }
  }
  AddVolume({{file, SectionType::kRaw, std::move(content)}});
}

void ProvideVolumeServices() {
  IgnoreError(gBS->InstallConfigurationTable(&efi::DxeServices::kGuid, &gDxeServices));
}

}  // namespace sim
