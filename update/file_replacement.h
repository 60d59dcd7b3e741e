// Writes a file so that a failure, such as a full or pulled drive, does not cost the file that it replaces.
#pragma once

#include <string>

#include "base/bytes.h"
#include "frontend/file_systems.h"

namespace zentor {

enum class ReplaceResult { kWritten, kCannotCreate, kNotWritten };

// `folder` ends with its backslash. A `name` that would lead out of it is not written.
ReplaceResult ReplaceFile(const FileSystemTable& volumes, const std::u16string& folder,
                          const std::u16string& name, ByteSpan content);

}  // namespace zentor
