// What an item shows just now: its value, the record that describes it, and its display state.
// For the rows of engine controls these come from the value cache, the strings and the conditions.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// A one-of whose value is none of its options is given one that is.
GuiValue ComputeItemValue(const SetupItemData& item);
GuiValueRecord BuildItemValueRecord(const SetupItemData& item);
// The item's question could not be read, and its value is the text that says so, whatever its control.
bool ShowsUnreadableValue(const SetupItemData& item);
DisplayState GetItemDisplayState(const SetupItemData& item);

// An ordered list's options by name, in the order of `order`, up to the first entry that is none.
std::u16string GetOrderText(const ControlRecord& control, efi::ByteSpan order);

// The text at the left of a control's row.
std::u16string GetControlPrompt(const ControlRecord& control);

}  // namespace zentor
