#include "efi/boot_mode.h"

#include "efi/tables.h"

namespace efi {
namespace {

constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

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
