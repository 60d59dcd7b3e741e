// What the dialogs have in common: the dimmed page, the band across it, and the loop of a modal one.
#pragma once

#include <span>

#include "data/layouts/dialogs.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "include/post_boxes.h"

namespace zentor {

struct DialogFrame {
  NodeId band = layouts::dialogs::kBand;  // kNoNode for a dialog that draws its own
  ItemAction onEscape = CloseDialog;
  bool hidesKeyboard = false;
};

// Replaces the tree by the frame and `rows`, which hang from layouts::dialogs::kRoot.
void BuildDialog(ItemTree& tree, std::span<const PageRow> rows, const DialogFrame& frame = {});

// A title, a text, and the buttons of `type`: one for kOk, "Yes" and "No" for kYesNo, else "Ok" and "Cancel".
void BuildQuestionDialog(ItemTree& tree, std::u16string_view title, std::u16string_view question,
                         MsgBoxType type, ItemAction onAccept, ItemAction onDecline);

// Shows the dialog and runs its loop until it is closed, then drops its tree and shows the current page.
// The result is what AnswerModalDialog was given, and no value after a plain CloseDialog.
// A list box ends the loop of the list pop-up when a row is chosen; in any other dialog it reports the row.
GuiValue RunModalDialog(ItemTree& tree, bool isListPopup = false);
void AnswerModalDialog(SetupItemData& item, const GuiValue& answer);

}  // namespace zentor
