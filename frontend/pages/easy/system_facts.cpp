/*
 * Supplies the easy page's descriptive texts through value handlers, where an item's argument
 * tells which text, slot or port is meant. The memory and drive lines are appended to a tree that
 * has already been built, because their number comes from the board services.
 */
#include "frontend/pages/easy/system_facts.h"

#include "data/layouts/easy_page.h"
#include "data/string_ids.h"
#include "engine/value_cache.h"
#include "frontend/item_update.h"
#include "frontend/pages/easy_page.h"
#include "include/board_setup.h"
#include "include/string_lookup.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

using namespace layouts::easy_page;

bool AreSataPortsHidden() {
  return ReadSetupByte(CachedVariableBytes(variables::kBoardSetup), SetupByte::kHideSataPorts) == 1;
}

GuiValue DimmText(const SetupItemData& item) { return GetDimmInfoText(item.argument); }
GuiValue SataText(const SetupItemData& item) { return GetSataPortInfoText(item.argument); }

}  // namespace

GuiValue SystemFact(const SetupItemData& item) {
  const auto id = static_cast<BoardText>(item.argument);
  const auto info = GetMainPageInfoText(id);
  // The text is checked before the prefixes are added, so a missing one gives the plain no-reading
  // string and never a prefix on its own.
  if (!info) return GetHiiString(StringId::kNoReading);
  if (id == BoardText::kCpuClock) return GetHiiString(StringId::kSpeedPrefix) + info->text;
  if (id == BoardText::kMemorySummary) return GetHiiString(StringId::kMemoryPrefix) + info->text;
  return info->text;
}

void BuildDimmAndSataLines() {
  for (uint32_t slot = 0; slot < gBoardServices.dimmSlotCount; ++slot) {
    AppendRow(gEasyPageTree[kDimmList],
              {kDimmLine, kDimmList, GUI_TYPE_TEXT_LABEL, {}, {.value = DimmText}, {.argument = slot}},
              kLayout);
  }
  // Hiding the SATA ports must not hide the memory slots, so this return stands after their loop.
  if (AreSataPortsHidden()) return;
  for (uint32_t port = 0; port < gBoardServices.sataPortCount; ++port) {
    SetupItemNode& row = AppendRow(gEasyPageTree[kSataList], {kSataRow, kSataList, GUI_TYPE_IMAGE}, kLayout);
    AppendRow(row, {kSataIcon, kSataRow, GUI_TYPE_IMAGE}, kLayout);
    AppendRow(row, {kSataLine, kSataRow, GUI_TYPE_TEXT_LABEL, {}, {.value = SataText}, {.argument = port}},
              kLayout);
  }
}

GuiValue RaidToolState(const SetupItemData&) { return gBoardServices.isRaidToolEnabled(); }

void OnRaidToolButton(SetupItemData& item, const GuiValue& on) {
  // Goes to the board at once and does not wait for CommitEasyPageChoices; RaidToolState asks the
  // board again each time.
  gBoardServices.setRaidToolEnabled(on.Number() != 0);
  RefreshNodeTree(*item.node);
}

}  // namespace zentor
