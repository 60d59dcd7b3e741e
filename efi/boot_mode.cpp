#include "efi/boot_mode.h"

#include "efi/hand_off_blocks.h"

namespace efi {
namespace {

// How the first block of the list begins.
struct HandOffInformation {
  uint16_t type;
  uint16_t length;
  uint32_t reserved;
  uint32_t version;
  BootMode bootMode;
};
static_assert(sizeof(HandOffInformation) == 16);

}  // namespace

BootMode GetBootMode() {
  const auto* information = static_cast<const HandOffInformation*>(FindConfigurationTable(kHobListGuid));
  return information ? information->bootMode : BootMode::kFullConfiguration;
}

}  // namespace efi
