// Creates the controls of an item tree, and binds them to their items. ShowPage does this for a whole page.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// The view of a new control of the node's type (or a plain view); null for a type that has no class.
CView* CreateWidgetForNode(const SetupItemNode& node, CView* parent);

// Creates and binds the controls that the tree lacks: a root's on the page host, any other in its parent's.
// They show their values after the next ApplyUpdateLevels.
void CreateNodeWidgets(SetupItemNode& node);
void ReleaseNodeWidgets(SetupItemNode& node);

}  // namespace zentor
