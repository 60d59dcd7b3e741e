#include "frontend/pages/start_menu.h"

#include <algorithm>
#include <vector>

#include "base/byte_reader.h"
#include "data/layouts/menus.h"
#include "data/string_ids.h"
#include "efi/variables.h"
#include "frontend/launch_gate.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/pages/boot_menus.h"
#include "frontend/screen_hand_over.h"
#include "frontend/setup_entry.h"
#include "gui/application.h"
#include "include/boot_manager.h"

namespace zentor {
namespace {

using namespace layouts::menus;

constexpr efi::VariableName kOrderVariable{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr efi::Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

ItemTree gStartMenuTree;
std::vector<uint16_t> gStartMenuOrder;  // the tiles' numbers; empty until it is first needed
bool gStartMenuOrderUnread = false;     // the stored order could not be read, and the user has not set one

void LaunchShellFromMenu() {
  if (!MayLaunchFromSetup()) return;
  {
    const ScreenHandOver handOver;
    if (Failed(LaunchFvFileByGuid(kShellFile))) IgnoreError(LaunchFileFromFileSystems(u"shell.efi"));
  }
  ShowCurrentPage();
}

// The list reports its order after every press, also when nothing moved.
void OnTilesDragged(SetupItemData&, const GuiValue& order) {
  if (order.Ids() == gStartMenuOrder) return;
  gStartMenuOrder = order.Ids();
  gStartMenuOrderUnread = false;
}

constexpr PageRow kRows[] = {
    {kRoot, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {}, {.hidesKeyboard = true}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kTiles, kRoot, GUI_TYPE_DRAG_LIST_CONTAINER, {}, {.change = OnTilesDragged}},
    {kNoticeBar, kRoot, GUI_TYPE_IMAGE},
    {kNotice, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kStartMenuNotice},
    {kStartTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kStartMenuTitle},
};

// The number is what "FPLayoutOrder" knows the tile by.
constexpr PageRow Tile(uint16_t number, NodeId id, ItemAction action) {
  return {id, kTiles, GUI_TYPE_BUTTON, {}, {.activate = action}, {.argument = number}};
}

constexpr PageRow kTileRows[] = {
    Tile(5, kSetupTile, [] { IgnoreError(GuiSetupEntry()); }),
    Tile(6, kLeaveTile, [] { CGuiApplication::GetInstance().quit = true; }),
    Tile(7, kShellTile, LaunchShellFromMenu),
    Tile(8, kBootOrderTile, OpenBootOrderMenu),
    Tile(9, kBootDevicesTile, OpenBbsMenu),
};

const PageRow* FindTile(uint16_t number) {
  const auto* tile = std::find_if(std::begin(kTileRows), std::end(kTileRows),
                                  [number](const PageRow& row) { return row.options.argument == number; });
  return tile != std::end(kTileRows) ? tile : nullptr;
}

// Nothing when the order cannot be read.
std::optional<std::vector<uint16_t>> StoredOrder() {
  const std::optional<Bytes> stored = efi::ReadStored(kOrderVariable).OrWhenAbsent({});
  if (!stored) return std::nullopt;
  return ParseStartMenuOrder(*stored);
}

// An order that cannot be read is shown as the table's, which is not what is stored: only the user's own
// dragging makes it one to store.
void LoadStartMenuOrder() {
  if (!gStartMenuOrder.empty()) return;
  const auto stored = StoredOrder();
  gStartMenuOrder = stored ? *stored : ParseStartMenuOrder({});
  gStartMenuOrderUnread = !stored;
}

void BuildStartMenuModel() {
  LoadStartMenuOrder();
  gStartMenuTree.Build(kRows, kLayout);
  for (const uint16_t number : gStartMenuOrder) AppendRow(gStartMenuTree[kTiles], *FindTile(number), kLayout);
}

}  // namespace

std::vector<uint16_t> ParseStartMenuOrder(efi::ByteSpan variable) {
  std::vector<uint16_t> order;
  const auto add = [&order](uint16_t number) {
    if (FindTile(number) && std::count(order.begin(), order.end(), number) == 0) order.push_back(number);
  };
  for (ByteReader in(variable); in.remaining() >= sizeof(uint16_t);) add(in.U16());
  for (const PageRow& tile : kTileRows) add(static_cast<uint16_t>(tile.options.argument));
  return order;
}

void ShowStartMenu() {
  if (!gStartMenuTree.root()) BuildStartMenuModel();
  MakePageCurrent(gStartMenuTree);
}

efi::Status WriteStartMenuOrder() {
  // An order that was never loaded or changed is the stored one.
  if (gStartMenuOrder.empty() || gStartMenuOrderUnread) return EFI_SUCCESS;
  const efi::Status status =
      efi::WriteVariable(kOrderVariable, efi::kNvBsRt, std::as_bytes(std::span(gStartMenuOrder)));
  return Failed(status) && StoredOrder() != gStartMenuOrder ? status : EFI_SUCCESS;
}

}  // namespace zentor
