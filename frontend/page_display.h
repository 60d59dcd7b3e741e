// Which tree is on the screen, and which page the dialogs return to.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// All three turn null when their node dies.
extern SetupItemNode* gShownTree;
extern SetupItemNode* gCurrentPage;
extern SetupItemData* gCurrentFocusItem;

// Puts the tree on top of whatever is shown, creating its controls if need be, applies its update levels,
// and gives it the keyboard. Without an item to focus, a tree that was shown before gets the focus
// back where it had it. Does nothing for null.
void ShowPage(SetupItemNode* tree, const SetupItemData* focus = nullptr);

// The same for a page that becomes the one to return to.
void MakePageCurrent(SetupItemNode* page, SetupItemData* focus = nullptr);

// Back from a dialog: ShowPage(gCurrentPage, gCurrentFocusItem).
void ShowCurrentPage();

// The same at the end of the main loop's pass, for a handler whose control still has work to do.
void RequestCurrentPage();

// What Esc does in most dialogs: ends the loop of a modal one, and returns to the current page from any
// other.
void CloseDialog();

// Gives the focus to the node's control, or the first one in it that takes the focus, and scrolls it into
// sight. False when there is none.
bool FocusNode(SetupItemNode& node);

// Draws what has changed, for work that keeps the loop waiting.
void PaintNow();

// After another driver may have drawn on the screen.
void RepaintScreen();

// For the item tree.
void ForgetNode(const SetupItemNode& node);

}  // namespace zentor
