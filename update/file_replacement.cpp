#include "update/file_replacement.h"

namespace zentor {
namespace {

// No profile or settings list is named like these.
constexpr char16_t kNewContent[] = u"~zentor.new";
constexpr char16_t kOldContent[] = u"~zentor.old";

constexpr uint64_t kReadWrite = efi::kFileRead | efi::kFileWrite;

void Delete(efi::FilePtr file) {
  if (efi::File* doomed = file.release()) IgnoreError(doomed->Delete(doomed));
}

bool IsPlainFile(efi::File& file) {
  const auto details = efi::GetFileDetails(file);
  return details && !details->isDirectory;
}

// The old file steps aside until the new one has its name.
bool TakeOverName(efi::File& fresh, const FileSystemTable& volumes, const std::u16string& folder,
                  const std::u16string& name) {
  efi::FilePtr old = OpenFileOnVolume(volumes, folder + name, kReadWrite);
  if (!old) return Succeeded(efi::RenameFile(fresh, name));
  Delete(OpenFileOnVolume(volumes, folder + kOldContent, kReadWrite));
  if (!IsPlainFile(*old) || Failed(efi::RenameFile(*old, kOldContent))) return false;
  if (Failed(efi::RenameFile(fresh, name))) {
    IgnoreError(efi::RenameFile(*old, name));
    return false;
  }
  Delete(std::move(old));
  return true;
}

}  // namespace

ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content) {
  if (name.find_first_of(u"\\/:") != name.npos) return ReplaceResult::kNotWritten;
  efi::FilePtr fresh = OpenFileOnVolume(volumes, folder + kNewContent, kFileCreateReadWrite);
  if (!fresh) return ReplaceResult::kCannotCreate;
  if (Failed(WriteWholeFile(*fresh, content)) || !TakeOverName(*fresh, volumes, folder, name)) {
    Delete(std::move(fresh));
    return ReplaceResult::kNotWritten;
  }
  return Succeeded(fresh->Flush(fresh.get())) ? ReplaceResult::kWritten : ReplaceResult::kNotWritten;
}

}  // namespace zentor
