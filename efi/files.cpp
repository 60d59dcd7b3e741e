#include "efi/files.h"

#include <cstring>

#include "efi/handles.h"

namespace efi {
namespace {

constexpr size_t kUsualRecordSize = 288;
constexpr size_t kMaxRecordSize = 64 * 1024;

// `read` fills a buffer or says how large it must be. Empty on failure.
template <typename Read>
Bytes ReadRecord(Read read) {
  Bytes record(kUsualRecordSize);
  size_t size = record.size();
  Status status = read(&size, record.data());
  if (status == EFI_BUFFER_TOO_SMALL && size <= kMaxRecordSize) {
    record.resize(size);
    status = read(&size, record.data());
  }
  record.resize(Failed(status) || size > record.size() ? 0 : size);
  return record;
}

template <typename Header>
Bytes ReadInfo(File& file) {
  return ReadRecord(
      [&](size_t* size, void* buffer) { return file.GetInfo(&file, &Header::kGuid, size, buffer); });
}

// The text that follows the header ends at its NUL or with the record.
template <typename Header>
bool SplitRecord(const Bytes& record, Header& header, std::u16string& text) {
  if (record.size() < sizeof(Header)) return false;
  std::memcpy(&header, record.data(), sizeof(Header));
  text.resize((record.size() - sizeof(Header)) / sizeof(char16_t));
  std::memcpy(text.data(), record.data() + sizeof(Header), text.size() * sizeof(char16_t));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return true;
}

std::optional<FileDetails> ParseFileInfo(const Bytes& record) {
  FileInfo info;
  FileDetails details;
  if (!SplitRecord(record, info, details.name)) return std::nullopt;
  details.isDirectory = info.attributes & kFileDirectory;
  details.readOnly = info.attributes & kFileReadOnly;
  details.size = info.fileSize;
  details.modified = info.modificationTime;
  return details;
}

}  // namespace

namespace {

Status OpenRoot(Handle volume, FilePtr& root) {
  auto* fileSystem = Open<SimpleFileSystem>(volume);
  if (!fileSystem) return EFI_NO_MEDIA;
  File* opened = nullptr;
  const Status status = fileSystem->OpenVolume(fileSystem, &opened);
  if (Succeeded(status)) root.reset(opened);
  return status;
}

}  // namespace

FilePtr OpenVolumeRoot(Handle volume) {
  FilePtr root;
  IgnoreError(OpenRoot(volume, root));
  return root;
}

Status OpenFile(Handle volume, std::u16string_view path, uint64_t mode, FilePtr& file) {
  file.reset();
  FilePtr root;
  if (const Status status = OpenRoot(volume, root); Failed(status)) return status;
  const std::u16string name(path.empty() ? u"\\" : path);
  File* opened = nullptr;
  const Status status = root->Open(root.get(), &opened, name.c_str(), mode, 0);
  if (Succeeded(status)) file.reset(opened);
  return status;
}

FilePtr OpenFile(Handle volume, std::u16string_view path, uint64_t mode) {
  FilePtr file;
  IgnoreError(OpenFile(volume, path, mode, file));
  return file;
}

std::optional<FileDetails> GetFileDetails(File& file) { return ParseFileInfo(ReadInfo<FileInfo>(file)); }

std::optional<VolumeDetails> GetVolumeDetails(File& root) {
  FileSystemInfo info;
  VolumeDetails details;
  if (!SplitRecord(ReadInfo<FileSystemInfo>(root), info, details.label)) return std::nullopt;
  details.size = info.volumeSize;
  details.freeSpace = info.freeSpace;
  return details;
}

Status TruncateFile(File& file, uint64_t size) {
  Bytes record = ReadInfo<FileInfo>(file);
  const std::optional<FileDetails> details = ParseFileInfo(record);
  if (!details) return EFI_DEVICE_ERROR;
  if (details->size <= size) return EFI_SUCCESS;
  std::memcpy(record.data() + offsetof(FileInfo, fileSize), &size, sizeof(size));
  return file.SetInfo(&file, &FileInfo::kGuid, record.size(), record.data());
}

Status RenameFile(File& file, std::u16string_view name) {
  Bytes record = ReadInfo<FileInfo>(file);
  if (record.size() < sizeof(FileInfo)) return EFI_DEVICE_ERROR;
  const ByteSpan text = std::as_bytes(std::span(name));
  record.resize(sizeof(FileInfo));
  record.insert(record.end(), text.begin(), text.end());
  record.resize(record.size() + sizeof(char16_t));
  const uint64_t size = record.size();
  std::memcpy(record.data() + offsetof(FileInfo, size), &size, sizeof(size));
  return file.SetInfo(&file, &FileInfo::kGuid, record.size(), record.data());
}

std::optional<FileDetails> ReadDirectoryEntry(File& directory) {
  return ParseFileInfo(
      ReadRecord([&](size_t* size, void* buffer) { return directory.Read(&directory, size, buffer); }));
}

}  // namespace efi
