#include "frontend/file_replacement.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "efi/tables.h"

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

// A name that FAT takes for a file in the folder: it refuses control characters and these, and a name of dots
// and blanks alone is none.
bool IsFileName(std::u16string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && name.find_first_of(u"\\/:*?\"<>|") == name.npos &&
         std::ranges::none_of(name, [](char16_t c) { return c < u' '; }) &&
         name.find_first_not_of(u". ") != name.npos && !IsScratchName(name);
}

// A file that an open found, or why it found none: only EFI_NOT_FOUND says that there is no such file.
struct Opened {
  efi::FilePtr file;
  Status status = EFI_SUCCESS;

  bool absent() const { return status == EFI_NOT_FOUND; }
};

// A read-only file cannot be moved or replaced, so no replacement has put it under its name.
enum class Kind { kNone, kFile, kReadOnlyFile, kFolder, kUnknown };

// What an earlier replacement left in a folder: nothing, files that stay, or what the medium would not tell.
enum class Leftovers { kNone, kKept, kUnknown };

Kind KindOf(efi::File& file) {
  const auto details = efi::GetFileDetails(file);
  if (!details) return Kind::kUnknown;
  if (details->isDirectory) return Kind::kFolder;
  return details->readOnly ? Kind::kReadOnlyFile : Kind::kFile;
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

  // kNone once the file is gone or was never there.
  Leftovers Remove(std::u16string_view name) const {
    Opened file = Open(name, kReadWrite);
    if (file.file) return Delete(std::move(file.file)) ? Leftovers::kNone : Leftovers::kKept;
    if (file.absent()) return Leftovers::kNone;
    // A medium that takes no changes says so for a file that is not there too.
    const Opened found = Open(name, efi::kFileRead);
    return found.absent() ? Leftovers::kNone : found.file ? Leftovers::kKept : Leftovers::kUnknown;
  }
  bool Removed(std::u16string_view name) const { return Remove(name) == Leftovers::kNone; }

  // True once the medium has confirmed the file under this name.
  bool Confirm(std::u16string_view name) const {
    const Opened file = Open(name, kReadWrite);
    return file.file && Confirm(*file.file);
  }
  static bool Confirm(efi::File& file) { return Succeeded(file.Flush(&file)); }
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
  if (!old.file || KindOf(*old.file) != Kind::kFile || !folder.Removed(kOldContent) ||
      Failed(efi::RenameFile(*old.file, kOldContent)))
    return false;
  if (Failed(efi::RenameFile(fresh, name))) {
    IgnoreError(efi::RenameFile(*old.file, name));
    return false;
  }
  return true;
}

std::optional<ReplacedContent> Describe(ByteSpan content) {
  uint32_t crc = 0;
  // The firmware takes no empty buffer, whose CRC-32 is 0.
  if (!content.empty() && Failed(gBS->CalculateCrc32(content.data(), content.size(), &crc)))
    return std::nullopt;
  return ReplacedContent{.size = content.size(), .crc = crc};
}

Status WritePendingName(const Folder& folder, const std::u16string& name, ByteSpan content) {
  const std::optional<ReplacedContent> described = Describe(content);
  if (!described) return EFI_DEVICE_ERROR;
  const Opened record = folder.Open(kPendingName, kFileCreateReadWrite);
  return record.file ? WriteWholeFile(*record.file, MakePendingReplacement(name, *described)) : record.status;
}

struct PendingName {
  bool read = false;  // false: the medium or the memory failed, and the record may be whole
  std::optional<std::u16string> name;
};

enum class Match { kYes, kNo, kUnknown };

// The new content beside a record is the one that it was written for; once the new content has its name,
// nothing is left to compare, and the record was whole before the first rename.
Match MatchesNewContent(const Folder& folder, const ReplacedContent& expected) {
  const Opened fresh = folder.Open(kNewContent, efi::kFileRead);
  if (!fresh.file) return fresh.absent() ? Match::kYes : Match::kUnknown;
  const std::optional<efi::FileDetails> details = efi::GetFileDetails(*fresh.file);
  if (!details) return Match::kUnknown;
  if (details->isDirectory) return Match::kYes;  // no file of ours, which the replacement leaves alone
  if (details->size != expected.size) return Match::kNo;
  const std::optional<Bytes> content = ReadWholeFile(*fresh.file, expected.size);
  if (!content) return Match::kUnknown;
  const std::optional<ReplacedContent> found = Describe(*content);
  if (!found) return Match::kUnknown;
  return *found == expected ? Match::kYes : Match::kNo;
}

PendingName ReadPendingName(const Folder& folder, efi::File& record) {
  constexpr size_t kMaxSize = (kMaxNameLength + 1) * sizeof(char16_t) + sizeof(uint64_t) + sizeof(uint32_t);
  const std::optional<efi::FileDetails> details = efi::GetFileDetails(record);
  if (!details) return {};
  // Larger than any record, or a folder: it is none of ours.
  if (details->isDirectory || details->size > kMaxSize) return {.read = true};
  const std::optional<Bytes> content = ReadWholeFile(record, kMaxSize);
  if (!content) return {};
  const std::optional<PendingReplacement> pending = ParsePendingReplacement(*content);
  if (!pending) return {.read = true};
  // A record of an earlier build says nothing of its content, and is taken at its word.
  if (pending->content) {
    switch (MatchesNewContent(folder, *pending->content)) {
      case Match::kYes: break;
      case Match::kNo: return {.read = true};
      case Match::kUnknown: return {};
    }
  }
  return {.read = true, .name = pending->name};
}

// Finishes the replacement that a record names, as far as the medium lets it; false when the record must
// stay for a later try. The old content goes only once the medium has confirmed a plain file under the name.
bool FinishReplacement(const Folder& folder, const std::u16string& name) {
  const Opened fresh = folder.Open(kNewContent, kReadWrite);
  const Kind freshKind = fresh.file ? KindOf(*fresh.file) : fresh.absent() ? Kind::kNone : Kind::kUnknown;
  if (freshKind == Kind::kUnknown) return false;
  if (freshKind == Kind::kFile) {
    // A read-only file never steps aside, and a folder is none that could: the replacement ends as a save
    // that failed, with what has the name.
    if (!TakeOverName(*fresh.file, folder, name)) {
      const Kind target = folder.Find(name);
      return (target == Kind::kReadOnlyFile || target == Kind::kFolder) &&
             folder.Find(kOldContent) == Kind::kNone;
    }
    if (!Folder::Confirm(*fresh.file)) return false;
  } else {
    const Kind target = folder.Find(name);
    if (target == Kind::kUnknown) return false;
    // No file has the name, so the old content, if there is any, stays with its record.
    if (target == Kind::kFolder) return folder.Find(kOldContent) == Kind::kNone;
    // One that is read-only was not moved by the replacement, and has long been on the medium.
    if (target == Kind::kFile && !folder.Confirm(name)) return false;
    if (target == Kind::kNone) {
      // The new content is gone, so the old one gets its name back.
      const Opened old = folder.Open(kOldContent, kReadWrite);
      if (!old.file) return old.absent();
      // The record goes next, and the name must be on the medium by then.
      return Succeeded(efi::RenameFile(*old.file, name)) && Folder::Confirm(*old.file);
    }
  }
  return folder.Removed(kOldContent);
}

// A later record may be given the clusters of this one, and a cut may leave it at its size before its own
// data is there: the record is blanked first, so that what it named cannot pass for a later record.
bool RemoveRecord(const Folder& folder) {
  const Opened record = folder.Open(kPendingName, kReadWrite);
  if (record.file) {
    const std::optional<efi::FileDetails> details = efi::GetFileDetails(*record.file);
    if (details && !details->isDirectory) IgnoreError(WriteWholeFile(*record.file, Bytes(details->size)));
  }
  return folder.Removed(kPendingName);
}

// Finishes what a record in the folder names, removes the record, and removes a new content that no whole
// record names, which was cut short before anything was renamed. Anything else keeps every scratch file: they
// may hold the only copy of a file.
Leftovers FinishInterrupted(const Folder& folder) {
  Opened record = folder.Open(kPendingName, efi::kFileRead);
  // A record that could not be opened may be there and whole, or not be there at all.
  if (!record.file && !record.absent()) return Leftovers::kUnknown;
  const bool recorded = record.file != nullptr;
  const PendingName pending = recorded ? ReadPendingName(folder, *record.file) : PendingName{.read = true};
  record.file.reset();
  if (!pending.read) return Leftovers::kKept;
  if (pending.name) {
    if (!FinishReplacement(folder, *pending.name)) return Leftovers::kKept;
  } else {
    // No rename happens before the record is whole, but the old content that stepped aside says that one did.
    const Kind old = folder.Find(kOldContent);
    if (old == Kind::kUnknown && !recorded) return Leftovers::kUnknown;
    if (old != Kind::kNone) return Leftovers::kKept;
  }
  if (recorded && !RemoveRecord(folder)) return Leftovers::kKept;
  return folder.Remove(kNewContent);
}

ReplaceResult WhyNotCreated(Status status) {
  switch (status) {
    case EFI_NO_MEDIA:
    case EFI_MEDIA_CHANGED: return ReplaceResult::kDriveGone;
    case EFI_WRITE_PROTECTED: return ReplaceResult::kWriteProtected;
    default: return ReplaceResult::kCannotCreate;
  }
}

}  // namespace

bool IsScratchName(std::u16string_view name) {
  name.remove_prefix(std::min(name.find_first_not_of(u' '), name.size()));
  name = name.substr(0, name.find_last_not_of(u". ") + 1);
  return EqualsIgnoringCase(name, kNewContent) || EqualsIgnoringCase(name, kOldContent) ||
         EqualsIgnoringCase(name, kPendingName);
}

// The name and its terminator; in a record of this build, then the size and the CRC-32 of the new content.
std::optional<PendingReplacement> ParsePendingReplacement(ByteSpan record) {
  constexpr size_t kContentSize = sizeof(uint64_t) + sizeof(uint32_t);
  PendingReplacement pending;
  ByteReader in(record);
  while (in.remaining() >= sizeof(char16_t)) {
    const char16_t character = in.U16();
    if (character == u'\0') break;
    pending.name.push_back(character);
  }
  // Only a record that was written to its end has the terminator there and nowhere else.
  if (!in.ok() || (in.remaining() != 0 && in.remaining() != kContentSize) ||
      record.size() != (pending.name.size() + 1) * sizeof(char16_t) + in.remaining())
    return std::nullopt;
  if (in.remaining() == kContentSize) {
    pending.content = ReplacedContent{};
    pending.content->size = in.U64();
    pending.content->crc = in.U32();
  }
  if (!IsFileName(pending.name)) return std::nullopt;
  return pending;
}

Bytes MakePendingReplacement(std::u16string_view name, const ReplacedContent& content) {
  return ByteWriter().Utf16z(name).U64(content.size).U32(content.crc).Take();
}

void FinishInterruptedReplacement(const FileSystemTable& volumes, const std::u16string& folder) {
  static_cast<void>(FinishInterrupted(Folder(volumes, folder)));
}

ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content) {
  if (!IsFileName(name)) return ReplaceResult::kNotWritten;
  const Folder place(volumes, folder);
  // Nothing on a drive that has gone can be finished or written.
  if (!place.Reachable()) return ReplaceResult::kDriveGone;
  switch (FinishInterrupted(place)) {
    case Leftovers::kNone: break;
    case Leftovers::kKept: return ReplaceResult::kEarlierUnfinished;
    // Whether an earlier save left anything is not known, so nothing is written.
    case Leftovers::kUnknown: return ReplaceResult::kNotWritten;
  }

  Opened fresh = place.Open(kNewContent, kFileCreateReadWrite);
  if (!fresh.file) return WhyNotCreated(fresh.status);
  // WriteWholeFile flushes, so the record never names content that is not on the medium.
  if (Failed(WriteWholeFile(*fresh.file, content)) || Failed(WritePendingName(place, name, content)) ||
      !TakeOverName(*fresh.file, place, name)) {
    static_cast<void>(Folder::Delete(std::move(fresh.file)));
    // Puts the old file back under its name, should it have stepped aside and stayed there.
    static_cast<void>(FinishInterrupted(place));
    return ReplaceResult::kNotWritten;
  }
  // From here on the whole record makes the new content final, whatever fails next. The old content goes only
  // once the medium has confirmed the new name; until then it stays with the record for the next listing.
  if (Folder::Confirm(*fresh.file)) {
    fresh.file.reset();
    static_cast<void>(FinishInterrupted(place));
  }
  return ReplaceResult::kWritten;
}

}  // namespace zentor
