// The format of "LegacyDevOrder": for each class of legacy devices a group that lists their BBS table indices
// by priority. The operating system can write the variable, so every length is checked.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"

namespace zentor {

struct LegacyDevOrderGroup {
  static constexpr size_t kHeaderSize = 6;

  uint32_t type = 0;
  std::vector<uint16_t> entries;

  size_t ByteSize() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }
};

// An entry is a BBS index, with a high byte if the device is disabled. In the cache it may be the marker.
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & 0xFF; }
constexpr bool IsDisabledEntry(uint16_t entry) { return entry != BbsIndexOf(entry); }
constexpr uint16_t DisabledEntry(uint16_t bbsIndex) { return 0xFF00 | bbsIndex; }

std::optional<LegacyDevOrderGroup> ParseLegacyGroup(ByteSpan order, size_t offset);

struct LegacyDevOrder {
  std::vector<LegacyDevOrderGroup> groups;
  bool malformedTail = false;  // Something that is no group follows them.
};
LegacyDevOrder ParseLegacyDevOrder(ByteSpan order);

// Returns the offset at which the group was put.
size_t AppendLegacyGroup(Bytes& order, const LegacyDevOrderGroup& group);

}  // namespace zentor
