// Writes a file so that a failure, such as a full or pulled drive or a power cut, does not cost the file that
// it replaces.
#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "frontend/file_systems.h"

namespace zentor {

// kWritten: the file has the new content, or its whole record gives it that content at the next listing or
// save in the folder. kNotWritten: the file keeps the old content. kEarlierUnfinished: a replacement in the
// folder that was cut short could not be finished yet, and its files stay as they are. kDriveGone,
// kWriteProtected and kCannotCreate: nothing could be created, for a drive that has been pulled or holds no
// medium, one that takes no changes, or one whose file system creates no file there.
enum class ReplaceResult {
  kWritten,
  kCannotCreate,
  kNotWritten,
  kEarlierUnfinished,
  kDriveGone,
  kWriteProtected
};

// `folder` ends with its backslash. A `name` that would lead out of it, that FAT refuses, or that is one of
// the names that a replacement uses on the way, is not written.
ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content);

// The names that a replacement uses on the way, compared as FAT compares names: in any case, and with any
// blanks before and dots or blanks after them.
bool IsScratchName(std::u16string_view name);

// A replacement in `folder` that was cut short leaves the file under its name again: the new content when it
// had been written whole, else the old one. For whoever lists the folder next.
void FinishInterruptedReplacement(const FileSystemTable& volumes, const std::u16string& folder);

// The new content that a record was written for.
struct ReplacedContent {
  uint64_t size = 0;
  uint32_t crc = 0;  // CRC-32

  bool operator==(const ReplacedContent&) const = default;
};

// The record of a replacement under way, which lies on the drive: the name that the new content is to take
// and, from a record of this build, what that content is, which tells the record from one that an earlier
// replacement left in the same place. The name is a plain file name that FAT takes.
struct PendingReplacement {
  std::u16string name;
  std::optional<ReplacedContent> content;  // none in a record of an earlier build
};

// Nothing unless the record was written whole.
std::optional<PendingReplacement> ParsePendingReplacement(ByteSpan record);
Bytes MakePendingReplacement(std::u16string_view name, const ReplacedContent& content);

}  // namespace zentor
