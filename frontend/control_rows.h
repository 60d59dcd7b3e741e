// Turns an engine control into the row that shows it: a prompt and, for most, a control for the value.
// The advanced page, the favourites and the search results are lists of such rows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontend/item_tree.h"

namespace zentor {

struct ControlRowOptions {
  // Told when the focus enters or leaves the row; the item has the control.
  void (*onFocus)(SetupItemData& row, bool gained) = nullptr;
  bool withReadouts = true;  // the measured memory timings beside their settings
  // In place of the control's own.
  std::optional<std::u16string> prompt = {};
  std::optional<std::u16string> help = {};
};

// Appends the row, which is 816 wide and laid out already, to a vertical list.
SetupItemNode& BuildControlItemNodes(SetupItemNode& list, std::shared_ptr<ControlRecord> control,
                                     const ControlRowOptions& options = {});

// Empty for an item that is no control's row.
std::u16string GetRowHelp(const SetupItemData& row);

// The row of `list` whose control has these keys; null when there is none.
SetupItemNode* FindControlRow(SetupItemNode& list, uint16_t ordinal, uint16_t scopeOpcodeCount);

}  // namespace zentor
