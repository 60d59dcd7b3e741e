#include "update/file_replacement.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace zentor {
namespace {

// No profile or settings list is named like these.
constexpr char16_t kNewContent[] = u"~zentor.new";
constexpr char16_t kOldContent[] = u"~zentor.old";
// The name that the new content is to take. It is written only once that content is whole on the medium,
// and removed once the content has the name, so that a replacement cut short can be finished.
constexpr char16_t kPendingName[] = u"~zentor.job";

constexpr size_t kMaxNameLength = 255;  // as FAT allows
constexpr uint64_t kReadWrite = efi::kFileRead | efi::kFileWrite;

bool IsFileName(std::u16string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && name.find_first_of(u"\\/:") == name.npos &&
         name.find(u'\0') == name.npos && name != kNewContent && name != kOldContent && name != kPendingName;
}

class Folder {
 public:
  Folder(const FileSystemTable& volumes, const std::u16string& path) : volumes_(volumes), path_(path) {}

  efi::FilePtr Open(std::u16string_view name, uint64_t mode) const {
    return OpenFileOnVolume(volumes_, path_ + std::u16string(name), mode);
  }
  bool Contains(std::u16string_view name) const { return Open(name, efi::kFileRead) != nullptr; }

  // False when the file is still there.
  bool Remove(std::u16string_view name) const {
    efi::FilePtr file = Open(name, kReadWrite);
    return !file || Succeeded(Delete(std::move(file)));
  }
  static Status Delete(efi::FilePtr file) {
    efi::File* doomed = file.release();
    return doomed ? doomed->Delete(doomed) : EFI_SUCCESS;
  }

 private:
  const FileSystemTable& volumes_;
  const std::u16string& path_;
};

bool IsPlainFile(efi::File& file) {
  const auto details = efi::GetFileDetails(file);
  return details && !details->isDirectory;
}

// The old file steps aside until the new one has its name.
bool TakeOverName(efi::File& fresh, const Folder& folder, const std::u16string& name) {
  efi::FilePtr old = folder.Open(name, kReadWrite);
  if (!old) return Succeeded(efi::RenameFile(fresh, name));
  static_cast<void>(folder.Remove(kOldContent));
  if (!IsPlainFile(*old) || Failed(efi::RenameFile(*old, kOldContent))) return false;
  if (Failed(efi::RenameFile(fresh, name))) {
    IgnoreError(efi::RenameFile(*old, name));
    return false;
  }
  IgnoreError(Folder::Delete(std::move(old)));
  return true;
}

Status WritePendingName(const Folder& folder, const std::u16string& name) {
  efi::FilePtr record = folder.Open(kPendingName, kFileCreateReadWrite);
  return record ? WriteWholeFile(*record, ByteWriter().Utf16z(name).bytes()) : EFI_ACCESS_DENIED;
}

std::optional<std::u16string> ReadPendingName(efi::File& record) {
  constexpr size_t kMaxSize = (kMaxNameLength + 1) * sizeof(char16_t);
  const std::optional<Bytes> content = ReadWholeFile(record, kMaxSize);
  return content ? ParsePendingReplacement(*content) : std::nullopt;
}

// Finishes the replacement that a record names, as far as the medium lets it; false when the record must
// stay for a later try.
bool FinishReplacement(const Folder& folder, const std::u16string& name) {
  if (efi::FilePtr fresh = folder.Open(kNewContent, kReadWrite); fresh && IsPlainFile(*fresh)) {
    if (!TakeOverName(*fresh, folder, name)) return false;
  } else if (!folder.Contains(name)) {
    // The new content is gone, so the old one gets its name back.
    efi::FilePtr old = folder.Open(kOldContent, kReadWrite);
    if (old && Failed(efi::RenameFile(*old, name))) return false;
  }
  return folder.Remove(kOldContent);
}

void FinishInterrupted(const Folder& folder) {
  efi::FilePtr record = folder.Open(kPendingName, kReadWrite);
  if (!record) return;
  const std::optional<std::u16string> name = ReadPendingName(*record);
  // A record that cannot be read was cut short itself, before anything was renamed.
  if (name && !FinishReplacement(folder, *name)) return;
  IgnoreError(Folder::Delete(std::move(record)));
}

}  // namespace

std::optional<std::u16string> ParsePendingReplacement(ByteSpan record) {
  if (record.size() % sizeof(char16_t) != 0) return std::nullopt;
  std::u16string name;
  for (ByteReader in(record); in.remaining() != 0;) name.push_back(in.U16());
  // Only a record that was written to its end has the terminator last and nowhere else.
  if (!name.ends_with(u'\0')) return std::nullopt;
  name.pop_back();
  if (!IsFileName(name)) return std::nullopt;
  return name;
}

void FinishInterruptedReplacement(const FileSystemTable& volumes, const std::u16string& folder) {
  FinishInterrupted(Folder(volumes, folder));
}

ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content) {
  if (!IsFileName(name)) return ReplaceResult::kNotWritten;
  const Folder place(volumes, folder);
  FinishInterrupted(place);
  // A record left from before would name content that is about to be overwritten.
  if (!place.Remove(kPendingName)) return ReplaceResult::kNotWritten;

  efi::FilePtr fresh = place.Open(kNewContent, kFileCreateReadWrite);
  if (!fresh) return ReplaceResult::kCannotCreate;
  if (Failed(WriteWholeFile(*fresh, content)) || Failed(WritePendingName(place, name)) ||
      !TakeOverName(*fresh, place, name)) {
    IgnoreError(Folder::Delete(std::move(fresh)));
    // Puts the old file back under its name, should it have stepped aside and stayed there.
    FinishInterrupted(place);
    return ReplaceResult::kNotWritten;
  }
  const bool flushed = Succeeded(fresh->Flush(fresh.get()));
  fresh.reset();
  return place.Remove(kPendingName) && flushed ? ReplaceResult::kWritten : ReplaceResult::kNotWritten;
}

}  // namespace zentor
