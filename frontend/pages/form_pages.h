// The engine's pages inside the advanced page: building their nodes, showing one at a time, and the ways
// between them (tabs, gotos, back).
#pragma once

#include "engine/setup_tables.h"
#include "frontend/item_tree.h"

namespace zentor {

// The page that the advanced page shows.
extern PageNumber gCurrentPageNumber;
extern SetupItemNode* gCurrentFormPageNode;

// Selects the tab of the control's page, shows the page and focuses the control's row.
// The advanced page must be the one shown.
void JumpToControl(const ControlRecord& control);

// Esc and the back button: to the parent page, or at the top the question whether to leave setup.
void LeaveCurrentForm();

}  // namespace zentor
