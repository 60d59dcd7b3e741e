// Keeps the controls in step with their items. Nodes are first marked with update levels, and
// ApplyUpdateLevels then redoes for each what its level asks for.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// Creates the controls that are missing below a node that has one. Does nothing for a tree not yet shown.
void ApplyUpdateLevels(SetupItemNode& node);

// Every value, text and state of the tree may have changed.
void MarkNodeTreeForRefresh(SetupItemNode& node);
// Marks and applies.
void RefreshNodeTree(SetupItemNode& node);
// Marks every tree, after a change of the language or of many values. Each is redone when it is shown next.
void RefreshOpenPages();

// Marks the parts of an engine control's row whose state or value is no longer the one shown.
void RefreshControlRowStates(SetupItemNode& row);
// The same for all rows that the current page shows, and applies it.
void RefreshAfterValueChange();

// These change what a page's own item shows, at once if it is on the screen.
void SetItemText(SetupItemNode& node, StringId text);
void SetItemValue(SetupItemNode& node, GuiValue value);
void SetItemRecord(SetupItemNode& node, GuiValueRecord record);
void SetItemState(SetupItemNode& node, DisplayState state);

}  // namespace zentor
