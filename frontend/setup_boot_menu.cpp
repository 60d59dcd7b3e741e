#include "frontend/setup_boot_menu.h"

#include "data/string_ids.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "frontend/dialogs/list_popup.h"
#include "frontend/screen_hand_over.h"
#include "frontend/setup_main.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/string_lookup.h"
#include "platform/boot/boot_now_list.h"

namespace zentor {
namespace {

// Leaves the answer in gBootMenuChoice and gEnterSetup.
void ShowBootDevicePopup() {
  ListPopupRequest request{.title = GetHiiString(StringId::kSelectBootDevice),
                           .help = GetHiiString(StringId::kBootMenuKeys),
                           .rows = {}};
  std::vector<uint16_t> devices;
  for (uint16_t device = 0; device < CountBootDevices(); ++device) {
    const std::u16string* name = GetBootDeviceName(device);
    if (!name || IsBootDeviceDisabled(device, false)) continue;
    devices.push_back(device);
    request.rows.push_back(*name);
  }
  request.rows.push_back(GetHiiString(StringId::kEnterSetup));

  gBootMenuChoice.reset();
  const std::optional<uint16_t> row = RunListPopup(std::move(request));
  if (!row) {
    InvokeHook(HOOK_PROCEED_TO_BOOT);
  } else if (*row < devices.size()) {
    gBootMenuChoice = devices[*row];
  } else {
    gEnterSetup = true;
  }
}

}  // namespace

void ShowSetupBootMenu() {
  gEnterSetup = false;
  efi::IgnoreError(BuildBootNowList());
  RestoreSetupGraphicsMode();  // that may have asked for a password in text mode
  ShowBootDevicePopup();
  {
    const ScreenHandOver handOver;
    InvokeHook(HOOK_BOOT_FROM_SETUP, BootChosenDeviceThenRest);
  }
  gEnterSetup = true;
}

}  // namespace zentor
