// The GUI's files by name: those built into the program, and "file://" URLs, which are looked for on
// every file-system volume. A file closes when it is destroyed.
#pragma once

#include <memory>
#include <string_view>

#include "base/bytes.h"
#include "efi/protocols/file_system.h"

namespace zentor {

inline constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";

enum class SeekOrigin { kStart, kCurrent, kEnd };

class VfsFile {
 public:
  VfsFile(const VfsFile&) = delete;
  VfsFile& operator=(const VfsFile&) = delete;
  virtual ~VfsFile() = default;

  uint64_t GetSize() const { return size_; }
  uint64_t GetPosition() const { return position_; }

  // All or nothing: EFI_END_OF_FILE for a read that would pass the end.
  Status Read(MutableByteSpan buffer);
  Status Seek(uint64_t offset, SeekOrigin origin);

 protected:
  explicit VfsFile(uint64_t size) : size_(size) {}

  // The range lies within the file.
  virtual Status ReadAt(uint64_t position, MutableByteSpan buffer) = 0;
  virtual Status CheckSeek(uint64_t position) const {
    return position <= size_ ? EFI_SUCCESS : EFI_NOT_FOUND;
  }

 private:
  uint64_t size_;
  uint64_t position_ = 0;
};

// Null on any failure. The mode is handed to the file system, though there is no way to write.
std::unique_ptr<VfsFile> VfsOpen(std::string_view name, uint64_t mode = efi::kFileRead);

// Empty on any failure, and for a file that is too large to be a picture or a font.
Bytes VfsReadFile(std::string_view name);

}  // namespace zentor
