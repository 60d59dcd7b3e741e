// The advanced-mode page: the frame around the engine's forms, with its bars, its tabs and the help line.
#pragma once

#include "frontend/page_rows.h"

namespace zentor {

extern ItemTree gAdvancedPageTree;

// The frame, the tabs and the pages of the tabs; once a visit, after the board's services are up.
void BuildAdvancedPage();

// Makes it the current page, with the start tab; or the first one, if the forms have no such tab.
void ShowStartTab();
// Selects the start tab behind the easy page. A page not yet shown gets its controls, and the tab
// its focus, when it is first shown.
void SelectStartTabBehind();
// Makes it the current page as the user left it, with fresh values.
void ReturnToAdvancedPage();

// F7: from the advanced page to the easy page, and back.
void OnModeSwitchHotKey();

// Shows a control's help; the focus handler of every row.
void OnControlRowFocus(SetupItemData& row, bool gained);

}  // namespace zentor
