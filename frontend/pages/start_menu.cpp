#include "frontend/pages/start_menu.h"

#include <algorithm>
#include <vector>

#include "base/byte_reader.h"
#include "data/layouts/menus.h"
#include "data/string_ids.h"
#include "efi/variables.h"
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

void LaunchShellFromMenu() {
  {
    const ScreenHandOver handOver;
    if (Failed(LaunchFvFileByGuid(kShellFile))) IgnoreError(LaunchFileFromFileSystems(u"shell.efi"));
  }
  ShowCurrentPage();
}

void OnTilesDragged(SetupItemData&, const GuiValue& order) { gStartMenuOrder = order.Ids(); }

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

// Each tile once, whatever the variable holds: those that it names, then the others in table order.
void LoadStartMenuOrder() {
  if (!gStartMenuOrder.empty()) return;
  const auto add = [](uint16_t number) {
    const bool isNew = std::count(gStartMenuOrder.begin(), gStartMenuOrder.end(), number) == 0;
    if (isNew && FindTile(number)) gStartMenuOrder.push_back(number);
  };
  const Bytes stored = efi::ReadVariable(kOrderVariable).value_or(Bytes());
  for (ByteReader in(stored); !in.AtEnd();) add(in.U16());
  for (const PageRow& tile : kTileRows) add(static_cast<uint16_t>(tile.options.argument));
}

void BuildStartMenuModel() {
  LoadStartMenuOrder();
  gStartMenuTree.Build(kRows, kLayout);
  for (const uint16_t number : gStartMenuOrder) AppendRow(gStartMenuTree[kTiles], *FindTile(number), kLayout);
}

}  // namespace

void ShowStartMenu() {
  if (!gStartMenuTree.root()) BuildStartMenuModel();
  MakePageCurrent(gStartMenuTree);
}

efi::Status WriteStartMenuOrder() {
  LoadStartMenuOrder();
  return efi::WriteVariable(kOrderVariable, efi::kNvBsRt, std::as_bytes(std::span(gStartMenuOrder)));
}

}  // namespace zentor
