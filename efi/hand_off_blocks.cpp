#include "efi/hand_off_blocks.h"

#include "efi/tables.h"

namespace efi {
namespace {

struct HobHeader {
  HobType type;
  uint16_t length;
  uint32_t reserved;
};

}  // namespace

std::vector<ByteSpan> FindHandOffBlocks(HobType type) {
  std::vector<ByteSpan> found;
  for (const auto* at = static_cast<const std::byte*>(FindConfigurationTable(kHobListGuid)); at;) {
    const auto* header = reinterpret_cast<const HobHeader*>(at);
    if (header->type == HobType::kEnd || header->length < sizeof *header) break;
    if (header->type == type) found.push_back(ByteSpan(at, header->length).subspan(sizeof *header));
    at += header->length;
  }
  return found;
}

}  // namespace efi
