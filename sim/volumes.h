// Firmware volumes: those that the DXE services are given as packed bytes, and ones that a test makes up.
#pragma once

#include "efi/protocols/firmware_volume.h"

namespace sim {

struct Section {
  efi::Guid file;
  efi::SectionType type;
  efi::Bytes content;
};

// A further volume. Its drivers start at the next Dispatch.
efi::Handle AddVolume(std::vector<Section> sections);

// Replaces a file's raw section in the volume that has it, else adds the file in a volume of its own.
void ReplaceRawFile(const efi::Guid& file, efi::Bytes content);

}  // namespace sim
