// Volumes and files of Simple File System, with the records of varying length read into plain structures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "efi/protocols/file_system.h"

namespace efi {

struct FileDetails {
  std::u16string name;
  bool isDirectory = false;
  bool readOnly = false;
  uint64_t size = 0;
  Time modified = {};
};

struct VolumeDetails {
  std::u16string label;
  uint64_t size = 0;
  uint64_t freeSpace = 0;
};

// Null on any failure.
FilePtr OpenVolumeRoot(Handle volume);
FilePtr OpenFile(Handle volume, std::u16string_view path, uint64_t mode);
// The same with the firmware's answer, where it matters why nothing was opened: only EFI_NOT_FOUND says that
// there is no such file.
Status OpenFile(Handle volume, std::u16string_view path, uint64_t mode, FilePtr& file);

std::optional<FileDetails> GetFileDetails(File& file);
std::optional<VolumeDetails> GetVolumeDetails(File& root);
// Cuts off what lies beyond `size`, if anything does.
Status TruncateFile(File& file, uint64_t size);
// Within its folder.
Status RenameFile(File& file, std::u16string_view name);

// Nothing at the end of the directory, and on an error.
std::optional<FileDetails> ReadDirectoryEntry(File& directory);

}  // namespace efi
