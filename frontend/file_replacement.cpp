#include "frontend/file_replacement.h"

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

// A file that an open found, or why it found none: only EFI_NOT_FOUND says that there is no such file.
struct Opened {
  efi::FilePtr file;
  Status status = EFI_SUCCESS;

  bool absent() const { return status == EFI_NOT_FOUND; }
};

enum class Kind { kNone, kFile, kFolder, kUnknown };

Kind KindOf(efi::File& file) {
  const auto details = efi::GetFileDetails(file);
  if (!details) return Kind::kUnknown;
  return details->isDirectory ? Kind::kFolder : Kind::kFile;
}

class Folder {
 public:
  Folder(const FileSystemTable& volumes, const std::u16string& path) : volumes_(volumes), path_(path) {}

  // False for a drive that has gone or does not answer at all.
  bool Reachable() const {
    const uint64_t volume = ParseVolumeNumber(path_);
    return volume < volumes_.volumes.size() && efi::OpenVolumeRoot(volumes_.volumes[volume].handle);
  }

  Opened Open(std::u16string_view name, uint64_t mode) const {
    Opened opened;
    opened.status = OpenFileOnVolume(volumes_, path_ + std::u16string(name), mode, opened.file);
    return opened;
  }

  Kind Find(std::u16string_view name) const {
    const Opened found = Open(name, efi::kFileRead);
    if (!found.file) return found.absent() ? Kind::kNone : Kind::kUnknown;
    return KindOf(*found.file);
  }

  // False when the file may still be there.
  bool Remove(std::u16string_view name) const {
    Opened file = Open(name, kReadWrite);
    if (file.file) return Delete(std::move(file.file));
    // A medium that takes no changes says so for a file that is not there too.
    return file.absent() || Open(name, efi::kFileRead).absent();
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

// The old file steps aside as ~zentor.old until the new one has its name.
bool TakeOverName(efi::File& fresh, const Folder& folder, const std::u16string& name) {
  const Opened old = folder.Open(name, kReadWrite);
  if (old.absent()) return Succeeded(efi::RenameFile(fresh, name));
  if (!old.file || KindOf(*old.file) != Kind::kFile || !folder.Remove(kOldContent) ||
      Failed(efi::RenameFile(*old.file, kOldContent)))
    return false;
  if (Failed(efi::RenameFile(fresh, name))) {
    IgnoreError(efi::RenameFile(*old.file, name));
    return false;
  }
  return true;
}

Status WritePendingName(const Folder& folder, const std::u16string& name) {
  const Opened record = folder.Open(kPendingName, kFileCreateReadWrite);
  return record.file ? WriteWholeFile(*record.file, ByteWriter().Utf16z(name).bytes()) : record.status;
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
// stay for a later try. The old content goes only once a plain file has the name.
bool FinishReplacement(const Folder& folder, const std::u16string& name) {
  const Opened fresh = folder.Open(kNewContent, kReadWrite);
  const Kind freshKind = fresh.file ? KindOf(*fresh.file) : fresh.absent() ? Kind::kNone : Kind::kUnknown;
  if (freshKind == Kind::kUnknown) return false;
  if (freshKind == Kind::kFile) {
    if (!TakeOverName(*fresh.file, folder, name)) return false;
  } else {
    const Kind target = folder.Find(name);
    if (target == Kind::kUnknown) return false;
    // No file has the name, so the old content, if there is any, stays with its record.
    if (target == Kind::kFolder) return folder.Find(kOldContent) == Kind::kNone;
    if (target == Kind::kNone) {
      // The new content is gone, so the old one gets its name back.
      const Opened old = folder.Open(kOldContent, kReadWrite);
      if (!old.file && !old.absent()) return false;
      if (old.file && Failed(efi::RenameFile(*old.file, name))) return false;
    }
  }
  return folder.Remove(kOldContent);
}

// Nothing when there is no record.
std::optional<PendingName> ReadRecord(const Folder& folder) {
  const Opened record = folder.Open(kPendingName, efi::kFileRead);
  if (record.absent()) return std::nullopt;
  return record.file ? ReadPendingName(*record.file) : PendingName{};
}

// Finishes what a record in the folder names and removes the record; false while a record stays.
bool FinishRecordedReplacement(const Folder& folder) {
  const std::optional<PendingName> pending = ReadRecord(folder);
  if (!pending) return true;
  if (!pending->read) return false;
  // A record that was read whole and names nothing was cut short itself, before anything was renamed.
  if (pending->name && !FinishReplacement(folder, *pending->name)) return false;
  return folder.Remove(kPendingName);
}

// False while a record or a scratch file stays: then nothing in the folder may be replaced, since its scratch
// files may hold the only copy of a file.
bool FinishInterrupted(const Folder& folder) {
  // Without a record, a new content was cut short before it was whole.
  return FinishRecordedReplacement(folder) && folder.Remove(kNewContent);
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
  // Nothing on a drive that has gone can be finished or written.
  if (!place.Reachable()) return ReplaceResult::kCannotCreate;
  if (!FinishInterrupted(place)) return ReplaceResult::kEarlierUnfinished;

  Opened fresh = place.Open(kNewContent, kFileCreateReadWrite);
  if (!fresh.file) return ReplaceResult::kCannotCreate;
  // WriteWholeFile flushes, so the record never names content that is not on the medium.
  if (Failed(WriteWholeFile(*fresh.file, content)) || Failed(WritePendingName(place, name)) ||
      !TakeOverName(*fresh.file, place, name)) {
    static_cast<void>(Folder::Delete(std::move(fresh.file)));
    // Puts the old file back under its name, should it have stepped aside and stayed there.
    static_cast<void>(FinishInterrupted(place));
    return ReplaceResult::kNotWritten;
  }
  // Until the medium has the new name, the old content and the record stay for the next listing.
  const bool named = Succeeded(fresh.file->Flush(fresh.file.get()));
  fresh.file.reset();
  // Removes the old content and the record.
  return named && FinishRecordedReplacement(place) ? ReplaceResult::kWritten : ReplaceResult::kNotWritten;
}

}  // namespace zentor
