// What the user's action on a row does to its question: the new value goes into the value cache, the form
// set's driver is told, and what follows from that flows back into the page.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// `value` is what the control reported: an option's index, a number, a text, a time, or nothing.
void ActivateQuestion(SetupItemData& item, const GuiValue& value);

// One second has passed for the items of the page that have a refresh period.
void RefreshIntervalTick(SetupItemNode& page);

}  // namespace zentor
