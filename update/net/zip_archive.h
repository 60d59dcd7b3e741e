// Unpacks the first member of a ZIP archive. Only its local header is read, and its data is always inflated.
#pragma once

#include <string>

#include "base/bytes.h"

namespace zentor {

struct ZipMember {
  std::string name;  // As the archive gives it: not safe as a path.
  Bytes content;
};

// EFI_CRC_ERROR for anything that does not unpack to what the header promises.
Status UnzipRom(ByteSpan archive, ZipMember& member);

}  // namespace zentor
