// Simple File System and its File protocol, with the information records that GetInfo returns.
#pragma once

#include <memory>

#include "efi/types.h"

namespace efi {

inline constexpr uint64_t kFileRead = 0x1;
inline constexpr uint64_t kFileWrite = 0x2;
inline constexpr uint64_t kFileCreate = uint64_t{1} << 63;

inline constexpr uint64_t kFileReadOnly = 0x01;
inline constexpr uint64_t kFileDirectory = 0x10;
inline constexpr uint64_t kFileArchive = 0x20;

// The NUL-terminated name follows the record. Reading a directory gives one of these at a time.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;
  uint64_t size;
  uint64_t fileSize;
  uint64_t physicalSize;
  Time createTime;
  Time accessTime;
  Time modificationTime;
  uint64_t attributes;
};
static_assert(sizeof(FileInfo) == 80);

// The NUL-terminated volume label follows the record.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;
  uint64_t size;
  Boolean readOnly;
  uint8_t padding[7];
  uint64_t volumeSize;
  uint64_t freeSpace;
  uint32_t blockSize;
};
static_assert(sizeof(FileSystemInfo) == 36);

// GetInfo gives the bare label under this GUID.
inline constexpr Guid kVolumeLabelGuid = "DB47D7D3-FE81-11D3-9A35-0090273FC14D"_guid;

struct File {
  uint64_t revision;
  Status(EFIAPI* Open)(File* self, File** opened, const char16_t* name, uint64_t mode, uint64_t attributes);
  Status(EFIAPI* Close)(File* self);
  // Also closes the file.
  Status(EFIAPI* Delete)(File* self);
  Status(EFIAPI* Read)(File* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(File* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(File* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(File* self, uint64_t position);
  Status(EFIAPI* GetInfo)(File* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(File* self, const Guid* type, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(File* self);
};

struct FileCloser {
  void operator()(File* file) const { IgnoreError(file->Close(file)); }
};
using FilePtr = std::unique_ptr<File, FileCloser>;

struct SimpleFileSystem {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;
  uint64_t revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystem* self, File** root);
};

}  // namespace efi
