// The easy page's texts about what the machine is made of: board, processor, memory slots and drives.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// The value of an item whose argument is a BoardText.
GuiValue SystemFact(const SetupItemData& item);

// A line for each memory slot and each SATA port of the board.
void BuildDimmAndSataLines();

// The switch that boards with a RAID tool have.
GuiValue RaidToolState(const SetupItemData& item);
void OnRaidToolButton(SetupItemData& item, const GuiValue& on);

}  // namespace zentor
