// Reads a BIOS image file: an optional capsule header, then firmware volumes of files, which hold sections,
// which may hold further sections and volumes. Every length is held to that of the thing around it.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "efi/protocols/firmware_volume.h"

namespace zentor {

// The body of the first section of `type` in the firmware file `name`. Nothing when there is none, and when
// the capsule header, any volume or any file claims more than there is.
std::optional<Bytes> FindFfsSection(ByteSpan imageFile, const Guid& name, efi::SectionType type);

}  // namespace zentor
