#include "gui/files/vfs_devices.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/device_path.h"
#include "efi/files.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/block_io.h"
#include "include/hardware.h"

namespace zentor {
namespace {

using OpenedFile = std::unique_ptr<VfsFile>;
using Text = std::u16string_view;

constexpr unsigned kHexRadix = 16;

class FileSystemFile final : public VfsFile {
 public:
  FileSystemFile(efi::FilePtr file, uint64_t size) : VfsFile(size), file_(std::move(file)) {}

 private:
  Status ReadAt(uint64_t position, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    Status status = file_->SetPosition(file_.get(), position);
    if (Succeeded(status)) status = file_->Read(file_.get(), &size, buffer.data());
    return Succeeded(status) && size != buffer.size() ? EFI_END_OF_FILE : status;
  }

  efi::FilePtr file_;
};

class BufferFile final : public VfsFile {
 public:
  explicit BufferFile(Bytes content) : VfsFile(content.size()), content_(std::move(content)) {}

 private:
  Status ReadAt(uint64_t position, MutableByteSpan buffer) override {
    std::memcpy(buffer.data(), content_.data() + position, buffer.size());
    return EFI_SUCCESS;
  }

  Bytes content_;
};

class MemoryRange final : public VfsFile {
 public:
  MemoryRange(uint64_t address, uint64_t size) : VfsFile(size), address_(address) {}

 private:
  Status ReadAt(uint64_t position, MutableByteSpan buffer) override {
    for (std::byte& byte : buffer) byte = std::byte{GetHardware().Read8(address_ + position++)};
    return EFI_SUCCESS;
  }

  uint64_t address_;
};

// Such a device can only hand over its file from the start.
class LoadFileDevice final : public VfsFile {
 public:
  LoadFileDevice(efi::LoadFile& device, efi::DevicePath path, uint64_t size)
      : VfsFile(size), device_(device), path_(std::move(path)) {}

 private:
  Status ReadAt(uint64_t, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    return device_.Load(&device_, path_.get(), false, &size, buffer.data());
  }
  Status CheckSeek(uint64_t) const override { return EFI_UNSUPPORTED; }

  efi::LoadFile& device_;
  efi::DevicePath path_;
};

class BlockWindow final : public VfsFile {
 public:
  BlockWindow(efi::DiskIo& disk, uint32_t mediaId, uint64_t offset, uint64_t size)
      : VfsFile(size), disk_(disk), mediaId_(mediaId), offset_(offset) {}

 private:
  Status ReadAt(uint64_t position, MutableByteSpan buffer) override {
    return disk_.ReadDisk(&disk_, mediaId_, offset_ + position, buffer.size(), buffer.data());
  }

  efi::DiskIo& disk_;
  uint32_t mediaId_;
  uint64_t offset_;
};

// A field of a text whose fields are set apart by colons; 0 if it is missing or no number.
uint64_t HexField(Text fields, size_t index) {
  const std::vector<Text> parts = Split(fields, u':');
  Text digits = index < parts.size() ? parts[index] : Text();
  if (digits.starts_with(u"0x") || digits.starts_with(u"0X")) digits.remove_prefix(2);
  return ParseUnsigned(digits, kHexRadix).value_or(0);
}

// By the first number in the path.
template <typename Protocol>
efi::Handle NumberedDevice(Text path) {
  const auto first = std::find_if(path.begin(), path.end(), IsDigit);
  const std::optional<uint64_t> number = ParseUnsigned({first, std::find_if_not(first, path.end(), IsDigit)});
  const std::vector<efi::Handle> devices = efi::HandlesWith<Protocol>();
  return number && *number < devices.size() ? devices[*number] : nullptr;
}

efi::Handle LabelledVolume(Text name) {
  const auto matches = [](char16_t wanted, char16_t found) {
    return wanted == found || (wanted == u'_' && found == u' ');
  };
  for (efi::Handle volume : efi::HandlesWith<efi::SimpleFileSystem>()) {
    const efi::FilePtr root = efi::OpenVolumeRoot(volume);
    const std::optional<efi::VolumeDetails> details = root ? efi::GetVolumeDetails(*root) : std::nullopt;
    if (details && details->label.size() >= name.size() &&
        std::equal(name.begin(), name.end(), details->label.begin(), matches)) {
      return volume;
    }
  }
  return nullptr;
}

OpenedFile VfsOpenFsFile(efi::Handle volume, Text name, uint64_t mode) {
  efi::FilePtr file = volume ? efi::OpenFile(volume, name, mode) : nullptr;
  const std::optional<efi::FileDetails> details = file ? efi::GetFileDetails(*file) : std::nullopt;
  return details ? std::make_unique<FileSystemFile>(std::move(file), details->size) : nullptr;
}

OpenedFile OpenWholeFirmwareVolume(efi::Handle volume) {
  auto* storage = efi::Open<efi::FirmwareVolumeBlock>(volume);
  efi::PhysicalAddress address = 0;
  if (!storage || Failed(storage->GetPhysicalAddress(storage, &address))) return nullptr;
  uint64_t size = 0;
  size_t blockSize = 0;
  size_t count = 0;
  for (uint64_t block = 0; Succeeded(storage->GetBlockSize(storage, block, &blockSize, &count)) && count;
       block += count) {
    size += blockSize * count;
  }
  return std::make_unique<MemoryRange>(address, size);
}

std::u16string WithoutHyphens(Text text) {
  std::u16string kept(text);
  std::erase(kept, u'-');
  return kept;
}

bool IsNamed(efi::FirmwareVolume2& volume, const Guid& file, Text name) {
  if (EqualsIgnoringCase(WithoutHyphens(Format(u"%g", file)), WithoutHyphens(name))) return true;
  Bytes section;
  if (Failed(efi::ReadSection(volume, file, efi::SectionType::kUserInterface, 0, section))) return false;
  return EqualsIgnoringCase(ByteReader(section).Utf16(section.size() / sizeof(char16_t)), name);
}

std::optional<Guid> FindFirmwareFile(efi::FirmwareVolume2& volume, Text name) {
  Bytes key(volume.keySize);
  while (true) {
    efi::FileType type = efi::FileType::kAll;
    Guid file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (Failed(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size)))
      return std::nullopt;
    if (IsNamed(volume, file, name)) return file;
  }
}

Status ReadWholeFirmwareFile(efi::FirmwareVolume2& volume, const Guid& file, Bytes& content) {
  efi::PoolPtr<std::byte[]> buffer;
  size_t size = 0;
  efi::FileType type = efi::FileType::kAll;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  const Status status =
      volume.ReadFile(&volume, &file, efi::Receive(buffer), &size, &type, &attributes, &authentication);
  if (Succeeded(status)) content = ToBytes({buffer.get(), size});
  return status;
}

OpenedFile VfsOpenFvFile(efi::Handle handle, Text fields, efi::SectionType section) {
  if (!handle) return nullptr;
  if (fields.starts_with(u'/') || fields.starts_with(u'\\')) fields.remove_prefix(1);
  const Text name = fields.substr(0, fields.find(u':'));
  if (name.empty()) return OpenWholeFirmwareVolume(handle);
  if (name.size() < fields.size()) section = static_cast<efi::SectionType>(HexField(fields, 1));

  efi::FirmwareVolume2& volume = *efi::Open<efi::FirmwareVolume2>(handle);
  const std::optional<Guid> file = FindFirmwareFile(volume, name);
  if (!file) return nullptr;
  Bytes content;
  const Status status = section == efi::SectionType::kAll
                            ? ReadWholeFirmwareFile(volume, *file, content)
                            : efi::ReadSection(volume, *file, section, 0, content);
  return Failed(status) ? nullptr : std::make_unique<BufferFile>(std::move(content));
}

// A size of 0 is all that is left; none reaches further.
uint64_t WindowSize(uint64_t wanted, uint64_t available) {
  return wanted ? std::min(wanted, available) : available;
}

OpenedFile OpenMemoryRange(Text fields) {
  const uint64_t address = HexField(fields, 0);
  return std::make_unique<MemoryRange>(address, WindowSize(HexField(fields, 1), UINT64_MAX - address));
}

OpenedFile OpenLoadFileDevice(efi::Handle handle) {
  if (!handle) return nullptr;
  efi::LoadFile& device = *efi::Open<efi::LoadFile>(handle);
  efi::DevicePath path = efi::DevicePath::Of(handle);
  size_t size = 0;
  if (!path.valid() || device.Load(&device, path.get(), false, &size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return nullptr;
  return std::make_unique<LoadFileDevice>(device, std::move(path), size);
}

OpenedFile OpenBlockWindow(efi::Handle handle, Text fields) {
  auto* disk = handle ? efi::Open<efi::DiskIo>(handle) : nullptr;
  if (!disk) return nullptr;
  const efi::BlockMedia& media = *efi::Open<efi::BlockIo>(handle)->media;
  const uint64_t capacity = (media.lastBlock + 1) * media.blockSize;
  const uint64_t offset = HexField(fields, 0);
  if (offset > capacity) return nullptr;
  return std::make_unique<BlockWindow>(*disk, media.mediaId, offset,
                                       WindowSize(HexField(fields, 1), capacity - offset));
}

}  // namespace

std::unique_ptr<VfsFile> VfsOpenDevice(std::string_view asciiPath, uint64_t mode,
                                       efi::SectionType defaultSection) {
  const std::u16string path = Widen(asciiPath);
  const size_t colon = path.find(u':');
  if (colon == path.npos || colon == 0) return nullptr;
  const Text name = Text(path).substr(0, colon);
  const Text rest = Text(path).substr(colon + 1);
  if (efi::Handle volume = LabelledVolume(name)) return VfsOpenFsFile(volume, rest, mode);

  const std::u16string device = ToUpper(name);
  if (device.starts_with(u"FS"))
    return VfsOpenFsFile(NumberedDevice<efi::SimpleFileSystem>(path), rest, mode);
  if (device.starts_with(u"FV"))
    return VfsOpenFvFile(NumberedDevice<efi::FirmwareVolume2>(path), rest, defaultSection);
  if (device.starts_with(u'A')) return OpenMemoryRange(rest);
  if (device.starts_with(u'L')) return OpenLoadFileDevice(NumberedDevice<efi::LoadFile>(path));
  if (device.starts_with(u'B')) return OpenBlockWindow(NumberedDevice<efi::BlockIo>(path), rest);
  return nullptr;
}

}  // namespace zentor
