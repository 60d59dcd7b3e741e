// What follows the boot menu: the chosen device, and should that come back, all the others.
#include "engine/post_state.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "platform/boot/boot_now_list.h"
#include "platform/boot/launch.h"

namespace zentor {

std::optional<uint16_t> gBootMenuChoice;

namespace {

constexpr efi::VariableName kBbsPopupCalled{u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid};
constexpr uint32_t kPopupCalledSignature = 0x55AA55AA;

void BootInBootOrder() {
  const std::vector<uint16_t> order = ReadBootOrder();
  for (std::span<const uint16_t> rest = order; !rest.empty(); rest = rest.subspan(1)) {
    const BootOptionRecord* option = FindBootOption(rest.front());
    if (option && option->active() && IsLegacyOptionBootable(*option)) {
      IgnoreError(LaunchBootOption(rest.front(), rest));
    }
  }
}

}  // namespace

void BootChosenDeviceThenRest() {
  if (gEnterSetup) return;
  if (!gBootMenuChoice) return BootInBootOrder();

  const uint16_t choice = *gBootMenuChoice;
  IgnoreError(BootDeviceFromMenu(choice));
  for (uint16_t index = 0; index < gBootNowList.size(); ++index) {
    if (index != choice && !IsBootDeviceDisabled(index, /*edited=*/false))
      IgnoreError(BootDeviceFromMenu(index));
  }
}

void ShowBbsPopup() {
  IgnoreError(efi::WriteValue(kBbsPopupCalled, efi::kBootServiceAccess, kPopupCalledSignature));
  BootChosenDeviceThenRest();
}

}  // namespace zentor
