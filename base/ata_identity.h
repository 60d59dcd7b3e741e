// What an ATA or ATAPI drive says about itself in its IDENTIFY data.
#pragma once

#include <optional>
#include <string>

#include "efi/protocols/block_io.h"

namespace zentor {

struct AtaIdentity {
  std::string model;
  bool isPacketDevice = false;
  uint64_t capacity = 0;  // In bytes.
};

// Nothing for a drive on another kind of bus.
std::optional<AtaIdentity> ReadAtaIdentity(efi::DiskInfo& drive);

}  // namespace zentor
