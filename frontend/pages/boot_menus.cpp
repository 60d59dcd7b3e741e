#include "frontend/pages/boot_menus.h"

#include <utility>
#include <vector>

#include "base/format.h"
#include "data/layouts/menus.h"
#include "data/string_ids.h"
#include "efi/variables.h"
#include "engine/value_cache.h"
#include "frontend/boot_device_class.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/launch_gate.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/pages/start_menu.h"
#include "frontend/screen_hand_over.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/boot_order.h"
#include "platform/boot/boot_now_list.h"

namespace zentor {
namespace {

using namespace layouts::menus;

ItemTree gBootOrderMenuTree;
ItemTree gBbsMenuTree;
std::vector<uint16_t> gPendingBootOrder;  // empty until the user has dragged a row
// Why the rows are not the stored order but the one last read, or EFI_SUCCESS.
efi::Status gShownOrderUnreadable = EFI_SUCCESS;

// ---- The boot order

efi::Status WritePendingBootOrder() {
  if (gPendingBootOrder.empty()) return EFI_SUCCESS;
  const std::vector<uint16_t> order = std::exchange(gPendingBootOrder, {});
  // The stored order, which nobody has seen, may hold what the rows lack.
  if (Failed(gShownOrderUnreadable)) return gShownOrderUnreadable;
  const efi::Status status =
      efi::WriteVariable(variables::kBootOrder, efi::kNvBsRt, std::as_bytes(std::span(order)));
  // Or the next save would put the old order back.
  ReloadCachedVariable(kBootOrderVariable);
  if (kBootOrderVariable < gValueCache.size()) MarkDisabledBootOptions(gValueCache[kBootOrderVariable]);
  return status;
}

void OnBootOrderMenuBack() {
  const auto save = [] {
    const efi::Status status = WritePendingBootOrder();
    ShowStartMenu();
    if (Failed(status)) ReportFailedSave(status);
  };
  ShowConfirmation(ConfirmRecord(Confirmation::kSaveAndExit), save, [] { ShowPage(gBootOrderMenuTree); });
}

void OnOptionsDragged(SetupItemData&, const GuiValue& order) { gPendingBootOrder = order.Ids(); }

constexpr PageRow kBootOrderRows[] = {
    {kRoot, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {.cancel = OnBootOrderMenuBack}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kBack, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnBootOrderMenuBack}},
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kBootMenuTitle},
    {kSections, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    {kSection, kSections, GUI_TYPE_BUTTON, StringId::kBootOrderSection},
    {kOptionList, kRoot, GUI_TYPE_DRAG_LIST_CONTAINER, {}, {.change = OnOptionsDragged}},
};

// The row with the icon of the option's class of device.
NodeId RowOf(const BootOptionRecord* option) {
  switch (option ? BootOptionDeviceClass(*option) : BootDeviceClass::kDisk) {
    case BootDeviceClass::kFloppy: return kFloppyOption;
    case BootDeviceClass::kCdRom: return kOpticalOption;
    case BootDeviceClass::kUsb: return kUsbOption;
    default: return kDiskOption;
  }
}

void FillBootOrderList(SetupItemNode& list) {
  for (const uint16_t number : ReadBootOrder(gShownOrderUnreadable)) {
    const BootOptionRecord* option = FindBootOption(number);
    const PageRow row = {RowOf(option), kOptionList, GUI_TYPE_BUTTON, {}, {}, {.argument = number}};
    AppendRow(list, row, kLayout).item.value =
        option ? GetBootOptionDisplayName(*option) : Format(u"Boot%04X", number);
  }
}

// ---- The devices

void OnBbsMenuBack() {
  ShowConfirmation(ConfirmRecord(Confirmation::kSaveAndExit), ShowStartMenu, [] { ShowPage(gBbsMenuTree); });
}

void OnDeviceChosen(SetupItemData& device) {
  if (!MayLaunchFromSetup()) return;
  {
    const ScreenHandOver handOver;
    IgnoreError(BootDeviceFromMenu(static_cast<uint16_t>(device.argument)));
  }
  ShowCurrentPage();
}

constexpr PageRow kBbsRows[] = {
    {kRoot, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {.cancel = OnBbsMenuBack}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kBack, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnBbsMenuBack}},
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kBbsMenuTitle},
    {kDeviceList, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
};

void BuildBootOrderMenuModel() {
  gPendingBootOrder.clear();
  gBootOrderMenuTree.Build(kBootOrderRows, kLayout);
  FillBootOrderList(gBootOrderMenuTree[kOptionList]);
}

void BuildBbsMenuModel() {
  IgnoreError(BuildBootNowList());
  gBbsMenuTree.Build(kBbsRows, kLayout);
  for (const BootNowEntry& device : gBootNowList) {
    if (!device.name) continue;
    const PageRow row = {
        kDevice, kDeviceList, GUI_TYPE_BUTTON, {}, {.activate = OnDeviceChosen}, {.argument = device.index}};
    AppendRow(gBbsMenuTree[kDeviceList], row, kLayout).item.value = *device.name;
  }
}

}  // namespace

void OpenBootOrderMenu() {
  BuildBootOrderMenuModel();
  ShowPage(gBootOrderMenuTree);
}

void OpenBbsMenu() {
  BuildBbsMenuModel();
  ShowPage(gBbsMenuTree);
}

}  // namespace zentor
