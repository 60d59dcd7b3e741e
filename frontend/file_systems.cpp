#include "frontend/file_systems.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "efi/device_path.h"
#include "efi/handles.h"
#include "efi/pool.h"

namespace zentor {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;
constexpr size_t kMaxDirectoryEntries = 65536;  // as many as FAT allows; a damaged one might never end

// On USB with no other bus before it, and not an optical disc.
bool IsUsbVolume(efi::Handle handle) {
  const efi::DevicePath path = efi::DevicePath::Of(handle);
  bool usb = false;
  for (const efi::DevicePath::Node& node : path.Nodes()) {
    if (node.kind == efi::NodeKind::kCdRom) return false;
    if (node.type() != efi::NodeType::kMessaging) continue;
    if (node.kind != efi::NodeKind::kUsb) break;
    usb = true;
  }
  return usb;
}

void AddVolume(FileSystemTable& table, efi::Handle handle) {
  const efi::FilePtr root = efi::OpenVolumeRoot(handle);
  const std::optional<efi::VolumeDetails> details = root ? efi::GetVolumeDetails(*root) : std::nullopt;
  FileSystemVolume volume{
      .handle = handle, .isUsb = IsUsbVolume(handle), .name = Format(u"fs%d:\\", table.volumes.size())};
  volume.label = details ? Format(u"%s [%d MB]", volume.name, details->size / kMebibyte) : volume.name;
  table.volumes.push_back(volume);
  if (!volume.isUsb) return;
  if (details)
    volume.label = Format(u"fs%d:\\ [USB %d MB]", table.usbVolumes.size(), details->size / kMebibyte);
  table.usbVolumes.push_back(volume);
}

std::u16string_view TrimCharacter(std::u16string_view text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
  return text;
}

}  // namespace

Status ScanFileSystems() {
  FreeFileSystemTable();
  for (efi::Handle handle : efi::HandlesWith<efi::SimpleFileSystem>()) AddVolume(gFileSystemTable, handle);
  return gFileSystemTable.volumes.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void FreeFileSystemTable() { gFileSystemTable = {}; }

uint64_t ParseVolumeNumber(std::u16string_view path) {
  const std::u16string_view number =
      Trim(TrimCharacter(TrimCharacter(path.substr(0, path.find(u':')), u'f'), u's'));
  const std::u16string_view digits(number.begin(), std::find_if_not(number.begin(), number.end(), IsDigit));
  return digits.empty() ? 0 : ParseUnsigned(digits).value_or(UINT64_MAX);
}

Status OpenFileOnVolume(const FileSystemTable& table, std::u16string_view path, uint64_t mode,
                        efi::FilePtr& file) {
  file.reset();
  const uint64_t volume = ParseVolumeNumber(path);
  if (volume >= table.volumes.size()) return EFI_NO_MEDIA;
  path.remove_prefix(std::min(path.find(u'\\'), path.size()));
  return efi::OpenFile(table.volumes[volume].handle, path, mode, file);
}

efi::FilePtr OpenFileOnVolume(const FileSystemTable& table, std::u16string_view path, uint64_t mode) {
  efi::FilePtr file;
  IgnoreError(OpenFileOnVolume(table, path, mode, file));
  return file;
}

std::optional<Bytes> ReadWholeFile(efi::File& file, uint64_t maxSize) {
  const std::optional<efi::FileDetails> details = efi::GetFileDetails(file);
  Bytes content;
  if (!details || details->isDirectory || details->size > maxSize || !efi::TryResize(content, details->size))
    return std::nullopt;
  size_t size = content.size();
  if (size == 0) return content;
  if (Failed(file.SetPosition(&file, 0)) || Failed(file.Read(&file, &size, content.data())) ||
      size != content.size())
    return std::nullopt;
  return content;
}

Status WriteWholeFile(efi::File& file, ByteSpan content) {
  size_t size = content.size();
  Status status = file.SetPosition(&file, 0);
  if (Succeeded(status) && size != 0) status = file.Write(&file, &size, content.data());
  if (Succeeded(status) && size != content.size()) status = EFI_VOLUME_FULL;
  if (Succeeded(status)) status = efi::TruncateFile(file, size);
  return Succeeded(status) ? file.Flush(&file) : status;
}

std::optional<DirectoryListing> ListDirectory(const FileSystemTable& table, std::u16string_view path,
                                              std::u16string_view filter, std::u16string_view otherFilter) {
  const efi::FilePtr directory = OpenFileOnVolume(table, path, efi::kFileRead);
  if (!directory) return std::nullopt;
  DirectoryListing listing;
  for (size_t read = 0; read < kMaxDirectoryEntries; ++read) {
    std::optional<efi::FileDetails> entry = efi::ReadDirectoryEntry(*directory);
    if (!entry) break;
    const std::u16string& name = entry->name;
    const bool wanted =
        entry->isDirectory || name.find(filter) != name.npos || name.find(otherFilter) != name.npos;
    if (wanted && name != u".") listing.push_back(std::move(*entry));
  }
  return listing;
}

}  // namespace zentor
