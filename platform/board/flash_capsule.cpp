#include "platform/board/flash_capsule.h"

#include "base/byte_reader.h"
#include "efi/hand_off_blocks.h"
#include "efi/variables.h"
#include "include/protocols/bios_flash.h"

namespace zentor {
namespace {

constexpr Guid kWrapperCapsuleGuid = "75FA694A-F67F-57E6-A678-363D90D04899"_guid;
constexpr efi::VariableName kCapsuleGuidOverride{u"FwUpdCapGuid",
                                                 "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};

struct CapsuleBlock {
  std::byte* base;
  uint64_t length;
};

struct CapsuleHeader {
  Guid guid;
  uint32_t headerSize;
  uint32_t flags;
  uint32_t imageSize;
};

MutableByteSpan WithoutWrapper(MutableByteSpan capsule) {
  const auto header = ByteReader(capsule).Read<CapsuleHeader>();
  if (header.guid != kWrapperCapsuleGuid) return capsule;
  return header.headerSize <= capsule.size() ? capsule.subspan(header.headerSize) : MutableByteSpan();
}

}  // namespace

// An override that cannot be read names no capsule: none is flashed rather than one it may have barred.
MutableByteSpan FindFlashCapsule() {
  const std::optional<Guid> override =
      efi::ReadStoredValue<Guid>(kCapsuleGuidOverride).OrWhenAbsent(BiosCapsuleHeader::kGuid);
  if (!override) return {};
  const Guid wanted = *override;
  for (const ByteSpan content : efi::FindHandOffBlocks(efi::HobType::kCapsule)) {
    const auto block = ByteReader(content).Read<CapsuleBlock>();
    if (!block.base) continue;
    const MutableByteSpan capsule = WithoutWrapper({block.base, block.length});
    ByteReader in(capsule);
    const auto header = in.Read<CapsuleHeader>();
    if (in.ok() && header.guid == wanted && header.imageSize <= capsule.size()) return capsule;
  }
  return {};
}

}  // namespace zentor
