#include "sim/images.h"

#include <map>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "efi/device_path.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/file_system.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/protocols/hii.h"
#include "efi/protocols/loaded_image.h"
#include "sim/drive.h"
#include "sim/firmware.h"
#include "sim/handles.h"

namespace sim {
namespace {

using efi::DevicePath;

constexpr std::string_view kMagic = "sim:";

struct Program {
  std::function<Status(Handle)> entry;
  Status loadStatus;
};

struct Image {
  Program program;
  DevicePath filePath;
  Bytes resource;
  efi::LoadedImage protocol;
};

struct Source {
  Handle device = nullptr;
  DevicePath filePath;
  Bytes content;
};

std::map<std::string, Program> gPrograms;
std::map<Handle, std::unique_ptr<Image>> gImages;

Status ReadFromVolume(Source& source) {
  const auto file = source.filePath.Find(efi::NodeKind::kFirmwareFile);
  if (!file) return EFI_NOT_FOUND;
  return efi::ReadSection(*efi::Open<efi::FirmwareVolume2>(source.device),
                          zentor::ByteReader(file->data).Read<Guid>(), efi::SectionType::kPe32, 0,
                          source.content);
}

Status ReadFromDrive(Source& source) {
  std::u16string name;
  for (const DevicePath::Node& node : source.filePath.Nodes()) {
    if (node.kind != efi::NodeKind::kFilePath) return EFI_NOT_FOUND;
    name += u'\\' + zentor::ByteReader(node.data).Utf16z();
  }
  const Drive* drive = FindDrive(source.device);
  const Bytes* content = drive ? drive->FindFile(name) : nullptr;
  if (!content) return EFI_NOT_FOUND;
  source.content = *content;
  return EFI_SUCCESS;
}

Status ReadThroughLoadFile(Source& source, bool bootPolicy) {
  auto* loader = efi::Open<efi::LoadFile>(source.device);
  size_t size = 0;
  const Status status = loader->Load(loader, source.filePath.get(), bootPolicy, &size, nullptr);
  if (status != EFI_BUFFER_TOO_SMALL) return Failed(status) ? status : EFI_LOAD_ERROR;
  source.content.resize(size);
  return loader->Load(loader, source.filePath.get(), bootPolicy, &size, source.content.data());
}

Status ReadSource(const DevicePath& path, bool bootPolicy, Source& source) {
  const auto liesOn = [&](const Guid& protocol) {
    return source.device = path.Locate(protocol, &source.filePath);
  };
  if (liesOn(efi::FirmwareVolume2::kGuid)) return ReadFromVolume(source);
  if (liesOn(efi::SimpleFileSystem::kGuid)) return ReadFromDrive(source);
  if (liesOn(efi::LoadFile::kGuid)) return ReadThroughLoadFile(source, bootPolicy);
  return EFI_NOT_FOUND;
}

const Program* ReadProgramName(zentor::ByteReader& in) {
  if (in.Ascii(kMagic.size()) != kMagic) return nullptr;
  std::string name;
  for (char c; (c = in.Read<char>()) != '\n' && in.ok();) name += c;
  const auto found = gPrograms.find(name);
  return found == gPrograms.end() ? nullptr : &found->second;
}

Status EFIAPI LoadImage(bool bootPolicy, Handle parent, const efi::DevicePathNode* path, const void* buffer,
                        size_t size, Handle* handle) {
  if (!handle || !efi::Open<efi::LoadedImage>(parent)) return EFI_INVALID_PARAMETER;
  *handle = nullptr;
  Source source;
  if (buffer) {
    source.content = zentor::ToBytes(zentor::BytesAt(buffer, size));
  } else if (const Status status = ReadSource(DevicePath::Copy(path), bootPolicy, source); Failed(status)) {
    return status;
  }
  zentor::ByteReader in(source.content);
  const Program* program = ReadProgramName(in);
  if (!program) return EFI_UNSUPPORTED;
  if (Failed(program->loadStatus) && program->loadStatus != EFI_SECURITY_VIOLATION)
    return program->loadStatus;

  auto image = std::make_unique<Image>(Image{*program, source.filePath, zentor::ToBytes(in.Rest())});
  image->protocol = {.parentHandle = parent,
                     .systemTable = gST,
                     .deviceHandle = source.device,
                     .filePath = image->filePath.get(),
                     .codeType = efi::MemoryType::kLoaderCode,
                     .dataType = efi::MemoryType::kLoaderData};
  MustInstall(*handle, efi::LoadedImage::kGuid, &image->protocol);
  if (!image->resource.empty()) MustInstall(*handle, efi::HiiPackageList::kGuid, image->resource.data());
  gImages[*handle] = std::move(image);
  return program->loadStatus;
}

Status EFIAPI UnloadImage(Handle handle) {
  if (!gImages.contains(handle)) return EFI_INVALID_PARAMETER;
  RemoveHandle(handle);
  gImages.erase(handle);
  return EFI_SUCCESS;
}

// An image whose entry fails is unloaded; one that succeeds stays, as a driver does.
Status EFIAPI StartImage(Handle handle, size_t* exitDataSize, char16_t** exitData) {
  if (!gImages.contains(handle)) return EFI_INVALID_PARAMETER;
  const Program program = gImages[handle]->program;
  if (Failed(program.loadStatus)) return program.loadStatus;
  if (exitDataSize) *exitDataSize = 0;
  if (exitData) *exitData = nullptr;
  const Status status = program.entry(handle);
  if (Failed(status)) IgnoreError(UnloadImage(handle));
  return status;
}

Status EFIAPI ExitBootServices(Handle, size_t) {
  efi::SignalEventGroup(efi::kExitBootServicesGroup);
  return EFI_SUCCESS;
}

}  // namespace

Bytes MakeImage(const std::string& name, std::function<Status(Handle)> entry, Status loadStatus) {
  gPrograms[name] = {std::move(entry), loadStatus};
  return zentor::ByteWriter().Ascii(kMagic).Ascii(name).U8('\n').Take();
}

size_t LoadedImageCount() { return gImages.size(); }

void ProvideImageServices(efi::BootServices& services) {
  services.LoadImage = LoadImage;
  services.StartImage = StartImage;
  services.UnloadImage = UnloadImage;
  services.ExitBootServices = ExitBootServices;
}

}  // namespace sim
