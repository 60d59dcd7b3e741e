#include "gui/files/vfs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/loaded_image.h"
#include "gui/files/vfs_devices.h"

namespace zentor {
namespace {

constexpr std::u16string_view kUrlPrefix = u"FILE://";
constexpr std::string_view kFirstVolumeRoot = "fs0:\\";
constexpr size_t kVolumeDigitIndex = 2;
constexpr size_t kNameableVolumes = 10;
constexpr uint64_t kMaxWholeFileSize = 32 << 20;

constexpr char kBuiltInFont[] =
#include "data/built_in_font.inc"
    ;

struct BuiltInFile {
  std::string_view name;
  std::string_view content;
};
constexpr BuiltInFile kBuiltInFiles[] = {{kBuiltInFontName, {kBuiltInFont, sizeof(kBuiltInFont) - 1}}};

class MemoryFile final : public VfsFile {
 public:
  explicit MemoryFile(std::string_view content) : VfsFile(content.size()), content_(content) {}

 private:
  Status ReadAt(uint64_t position, MutableByteSpan buffer) override {
    std::memcpy(buffer.data(), content_.data() + position, buffer.size());
    return EFI_SUCCESS;
  }
  Status CheckSeek(uint64_t position) const override {
    return position <= GetSize() ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  }

  std::string_view content_;
};

// "fs1:\name", with a number of any length.
bool NamesVolume(std::string_view path) {
  const size_t colon = path.find(":\\");
  if (colon == path.npos || colon <= kVolumeDigitIndex || colon + 2 == path.size()) return false;
  return EqualsIgnoringCase(Widen(path.substr(0, kVolumeDigitIndex)), u"fs") &&
         std::all_of(path.begin() + kVolumeDigitIndex, path.begin() + colon, IsDigit);
}

std::unique_ptr<VfsFile> OpenOnVolume(std::string path, size_t volume, uint64_t mode) {
  if (volume >= kNameableVolumes) return nullptr;
  path[kVolumeDigitIndex] = static_cast<char>('0' + volume);
  return VfsOpenDevice(path, mode);
}

// The program's own volume first, then the one that the URL names, then all others.
std::unique_ptr<VfsFile> OpenUrl(std::string_view rest, uint64_t mode) {
  const std::vector<efi::Handle> volumes = efi::HandlesWith<efi::SimpleFileSystem>();
  const auto* image = gImageHandle ? efi::Open<efi::LoadedImage>(gImageHandle) : nullptr;
  const size_t ownVolume =
      std::find(volumes.begin(), volumes.end(), image ? image->deviceHandle : nullptr) - volumes.begin();

  std::string path = std::string(kFirstVolumeRoot).append(rest);
  std::unique_ptr<VfsFile> file = ownVolume < volumes.size() ? OpenOnVolume(path, ownVolume, mode) : nullptr;
  if (!file && NamesVolume(rest)) {
    path = rest;
    file = VfsOpenDevice(path, mode);
  }
  for (size_t volume = 0; !file && volume < volumes.size(); ++volume) {
    if (volume != ownVolume) file = OpenOnVolume(path, volume, mode);
  }
  return file;
}

}  // namespace

Status VfsFile::Read(MutableByteSpan buffer) {
  if (buffer.size() > size_ - position_) return EFI_END_OF_FILE;
  const Status status = buffer.empty() ? EFI_SUCCESS : ReadAt(position_, buffer);
  if (Succeeded(status)) position_ += buffer.size();
  return status;
}

Status VfsFile::Seek(uint64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::kEnd && offset != 0) return EFI_UNSUPPORTED;
  const uint64_t base = origin == SeekOrigin::kStart ? 0 : origin == SeekOrigin::kCurrent ? position_ : size_;
  const Status status = CheckSeek(base + offset);
  if (Succeeded(status)) position_ = base + offset;
  return status;
}

std::unique_ptr<VfsFile> VfsOpen(std::string_view name, uint64_t mode) {
  if (EqualsIgnoringCase(Widen(name.substr(0, kUrlPrefix.size())), kUrlPrefix))
    return OpenUrl(name.substr(kUrlPrefix.size()), mode);
  for (const BuiltInFile& file : kBuiltInFiles) {
    if (file.name == name) return std::make_unique<MemoryFile>(file.content);
  }
  return nullptr;
}

Bytes VfsReadFile(std::string_view name) {
  const std::unique_ptr<VfsFile> file = VfsOpen(name);
  Bytes content;
  if (!file || file->GetSize() > kMaxWholeFileSize || !efi::TryResize(content, file->GetSize())) return {};
  if (Failed(file->Read(content))) return {};
  return content;
}

}  // namespace zentor
