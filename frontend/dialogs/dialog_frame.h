// What the dialogs have in common: the dimmed page, the band across it, and the loop of a modal one.
#pragma once

#include <span>

#include "data/layouts/dialogs.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"

namespace zentor {

struct DialogFrame {
  NodeId band = layouts::dialogs::kBand;  // kNoNode for a dialog that draws its own
  ItemAction onEscape = CloseDialog;
  bool hidesKeyboard = false;
};

// Replaces the tree by the frame and `rows`, which hang from layouts::dialogs::kRoot.
void BuildDialog(ItemTree& tree, std::span<const PageRow> rows, const DialogFrame& frame = {});

// Runs the loop of a dialog that is on screen until CloseDialog, drops its tree and shows the current page.
void RunModalDialog(ItemTree& tree);

}  // namespace zentor
