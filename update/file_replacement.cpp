#include "update/file_replacement.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"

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
         name.find(u'\0') == name.npos && !IsScratchName(name);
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
    return !file || Delete(std::move(file));
  }
  // A file that could not be deleted is closed with EFI_WARN_DELETE_FAILURE, which is no success here.
  static bool Delete(efi::FilePtr file) {
    efi::File* doomed = file.release();
    return !doomed || doomed->Delete(doomed) == EFI_SUCCESS;
  }

 private:
  const FileSystemTable& volumes_;
  const std::u16string& path_;
};

bool IsPlainFile(efi::File& file) {
  const auto details = efi::GetFileDetails(file);
  return details && !details->isDirectory;
}

// The old file steps aside as ~zentor.old until the new one has its name.
bool TakeOverName(efi::File& fresh, const Folder& folder, const std::u16string& name) {
  efi::FilePtr old = folder.Open(name, kReadWrite);
  if (!old) return Succeeded(efi::RenameFile(fresh, name));
  if (!IsPlainFile(*old) || !folder.Remove(kOldContent) || Failed(efi::RenameFile(*old, kOldContent)))
    return false;
  if (Failed(efi::RenameFile(fresh, name))) {
    IgnoreError(efi::RenameFile(*old, name));
    return false;
  }
  return true;
}

Status WritePendingName(const Folder& folder, const std::u16string& name) {
  efi::FilePtr record = folder.Open(kPendingName, kFileCreateReadWrite);
  return record ? WriteWholeFile(*record, ByteWriter().Utf16z(name).bytes()) : EFI_ACCESS_DENIED;
}

struct PendingName {
  bool read = false;  // false: the medium or the memory failed, and the record may be whole
  std::optional<std::u16string> name;
};

PendingName ReadPendingName(efi::File& record) {
  constexpr size_t kMaxSize = (kMaxNameLength + 1) * sizeof(char16_t);
  const std::optional<efi::FileDetails> details = efi::GetFileDetails(record);
  if (!details) return {};
  // Larger than any name, or a folder: it is none of ours.
  if (details->isDirectory || details->size > kMaxSize) return {.read = true};
  const std::optional<Bytes> content = ReadWholeFile(record, kMaxSize);
  if (!content) return {};
  return {.read = true, .name = ParsePendingReplacement(*content)};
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

// False while a record stays: then nothing in the folder may be replaced, since its scratch files may hold
// the only copy of a file.
bool FinishInterrupted(const Folder& folder) {
  if (efi::FilePtr record = folder.Open(kPendingName, kReadWrite)) {
    const PendingName pending = ReadPendingName(*record);
    if (!pending.read) return false;
    // A record that was read whole and names nothing was cut short itself, before anything was renamed.
    if (pending.name && !FinishReplacement(folder, *pending.name)) return false;
    if (!Folder::Delete(std::move(record))) return false;
  }
  // Without a record, a new content was cut short before it was whole.
  return folder.Remove(kNewContent);
}

}  // namespace

bool IsScratchName(std::u16string_view name) {
  name.remove_prefix(std::min(name.find_first_not_of(u' '), name.size()));
  name = name.substr(0, name.find_last_not_of(u". ") + 1);
  return EqualsIgnoringCase(name, kNewContent) || EqualsIgnoringCase(name, kOldContent) ||
         EqualsIgnoringCase(name, kPendingName);
}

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
  static_cast<void>(FinishInterrupted(Folder(volumes, folder)));
}

ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content) {
  if (!IsFileName(name)) return ReplaceResult::kNotWritten;
  const Folder place(volumes, folder);
  if (!FinishInterrupted(place)) return ReplaceResult::kEarlierUnfinished;

  efi::FilePtr fresh = place.Open(kNewContent, kFileCreateReadWrite);
  if (!fresh) return ReplaceResult::kCannotCreate;
  // WriteWholeFile flushes, so the record never names content that is not on the medium.
  if (Failed(WriteWholeFile(*fresh, content)) || Failed(WritePendingName(place, name)) ||
      !TakeOverName(*fresh, place, name)) {
    static_cast<void>(Folder::Delete(std::move(fresh)));
    // Puts the old file back under its name, should it have stepped aside and stayed there.
    static_cast<void>(FinishInterrupted(place));
    return ReplaceResult::kNotWritten;
  }
  const bool flushed = Succeeded(fresh->Flush(fresh.get()));
  fresh.reset();
  // Removes the old content and the record.
  return FinishInterrupted(place) && flushed ? ReplaceResult::kWritten : ReplaceResult::kNotWritten;
}

}  // namespace zentor
