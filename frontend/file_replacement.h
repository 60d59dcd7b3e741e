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
// folder that was cut short could not be finished yet, and its files stay as they are.
enum class ReplaceResult { kWritten, kCannotCreate, kNotWritten, kEarlierUnfinished };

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

// The name in the record of a replacement under way, which lies on the drive; nothing unless it was written
// whole and is a plain file name that FAT takes.
std::optional<std::u16string> ParsePendingReplacement(ByteSpan record);

}  // namespace zentor
