#include "frontend/dialogs/boot_menu_popup.h"

#include "data/layouts/boot_menu_popup.h"
#include "data/string_ids.h"
#include "engine/save.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/launch_gate.h"
#include "frontend/page_display.h"
#include "frontend/pages/easy_page.h"
#include "frontend/screen_hand_over.h"
#include "include/board_items.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"

namespace zentor {
namespace {

using namespace layouts::boot_menu_popup;

ItemTree gBootMenuDialogTree;

// Places in the flattened device list, one for each row. Unsaved changes to the orders count.
std::vector<uint16_t> EnabledDevices() {
  std::vector<uint16_t> devices;
  for (uint16_t device = 0, count = CountBootDevices(); device < count; ++device) {
    if (GetBootDeviceName(device) && !IsBootDeviceDisabled(device, true)) devices.push_back(device);
  }
  return devices;
}

GuiValueRecord DeviceNames(const SetupItemData&) {
  GuiOptionList list;
  for (const uint16_t device : EnabledDevices()) list.options.push_back(*GetBootDeviceName(device));
  return list;
}

void OnBootMenuListEvent(SetupItemData&, const GuiValue& row) {
  const std::vector<uint16_t> devices = EnabledDevices();
  if (row.Number() >= devices.size()) return ShowCurrentPage();
  if (!MayLaunchFromSetup()) {
    // The question of a reset has taken the pop-up's place; without one, the pop-up just closes.
    if (!gResetRequired) ShowCurrentPage();
    return;
  }
  {
    const ScreenHandOver handOver;
    IgnoreError(BootDeviceFromMenu(devices[row.Number()]));
  }
  ShowCurrentPage();
}

constexpr PageRow kRows[] = {
    {kDialog, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = CloseDialog}},
    {kDimmer, kDialog, GUI_TYPE_IMAGE},
    {kBand, kDialog, GUI_TYPE_IMAGE},
    {kBandEdge, kDialog, GUI_TYPE_IMAGE},
    {kTitle, kDialog, GUI_TYPE_TEXT_LABEL, StringId::kBootMenuPopupTitle},
    {kSeparator, kDialog, GUI_TYPE_SEPARATOR},
    {kList, kDialog, GUI_TYPE_LIST_BOX, {}, {.change = OnBootMenuListEvent, .record = DeviceNames}},
    {kCancelButton, kDialog, GUI_TYPE_BUTTON, StringId::kCancel, {.activate = CloseDialog}},
};

}  // namespace

void OpenBootMenuPopup() {
  if (CountBootDevices() == 0) {
    GuiMessageBoxIds(StringId::kBootMenuPopupTitle, StringId::kNoBootableDevices);
    return;
  }
  ShowPage(gBootMenuDialogTree.Build(kRows, kLayout));
}

void OnBootMenuHotKey() {
  if (gEasyPageTree.IsShown() && ReadBoardItem(BoardItem::kBootMenuInEasyMode).value_or(0) != 0)
    OpenBootMenuPopup();
}

}  // namespace zentor
