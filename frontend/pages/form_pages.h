// The engine's pages inside the advanced page: showing one at a time, and the ways between them
// (tabs, gotos, back). The engine's side of this is in include/form_page_view.h.
#pragma once

#include <string>
#include <vector>

#include "engine/setup_tables.h"
#include "frontend/item_tree.h"

namespace zentor {

// Adds a tab for each top-level page, and the rows of the board's own tabs. The advanced page's frame exists.
void BuildFormTabs();
void ReleaseFormPages();

// Selects the start tab, or the first one if the forms have no such tab.
void SelectStartTab();

// Null before the first is shown.
SetupItemNode* CurrentFormPageNode();

// A goto's way to its page.
void EnterFormPage(PageNumber page);
// Esc and the back button: to the parent page, or at the top the question whether to leave setup.
void LeaveCurrentForm();
// Where each tab opens; a tab other than that of the page shown can be given its place back.
std::vector<PageNumber> ListRememberedTabPages();
void RestoreRememberedTabPages(const std::vector<PageNumber>& pages);

// Selects the tab of the control's page, shows the page and focuses the control's row.
// The advanced page must be the one shown.
void JumpToControl(const ControlRecord& control);

// Brings the lists of the page shown (boot options, favourites and the like) up to date.
void SyncPageSpecialRows();

// Tells the page shown which of its rows has the focus.
void RememberFocusedRow(const SetupItemNode& row);
// Gives the focus back to the page shown, if the control that had it is gone, hidden or greyed.
void KeepFocusOnPage();

// The titles from the tab down to the page, joined by backslashes.
std::u16string BuildPagePath(PageNumber page);

}  // namespace zentor
