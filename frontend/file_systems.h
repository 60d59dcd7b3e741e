// The volumes that screenshots, the flash utility and user profiles work with, and their files by
// paths such as fs2:\folder\file, where the number is the volume's place in the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "efi/files.h"

namespace zentor {

inline constexpr uint64_t kFileCreateReadWrite = efi::kFileCreate | efi::kFileRead | efi::kFileWrite;

struct FileSystemVolume {
  efi::Handle handle = nullptr;
  bool isUsb = false;
  std::u16string name;   // as "fs2:\" is
  std::u16string label;  // for the user
};

struct FileSystemTable {
  std::vector<FileSystemVolume> volumes;  // labelled "fs2:\ [960 MB]"
  std::vector<FileSystemVolume>
      usbVolumes;  // the same names, but labels that count from 0: "fs0:\ [USB 960 MB]"
};

inline FileSystemTable gFileSystemTable;

// Builds the table anew; EFI_UNSUPPORTED when there is no volume at all.
Status ScanFileSystems();
void FreeFileSystemTable();

// Null on failure.
efi::FilePtr OpenFileOnVolume(const FileSystemTable& table, std::u16string_view path, uint64_t mode);
// The same with the firmware's answer; a volume that the table does not have answers EFI_NO_MEDIA.
Status OpenFileOnVolume(const FileSystemTable& table, std::u16string_view path, uint64_t mode,
                        efi::FilePtr& file);

// Nothing if the file cannot be read to its end or is larger than `maxSize`.
std::optional<Bytes> ReadWholeFile(efi::File& file, uint64_t maxSize = 256 << 20);
// Makes `content` all that the file holds, on the medium. A short write is EFI_VOLUME_FULL.
Status WriteWholeFile(efi::File& file, ByteSpan content);

// The folders (with "..", without "."), and the files whose name contains either text.
using DirectoryListing = std::vector<efi::FileDetails>;
std::optional<DirectoryListing> ListDirectory(const FileSystemTable& table, std::u16string_view path,
                                              std::u16string_view filter, std::u16string_view otherFilter);

// All ones for a number that does not fit.
uint64_t ParseVolumeNumber(std::u16string_view path);

}  // namespace zentor
