// Pages and dialogs are written as a table of rows, which one builder turns into an item tree:
//
//   constexpr PageRow kRows[] = {
//       {kDialog, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = CloseDialog}},
//       {kOk, kDialog, GUI_TYPE_BUTTON, StringId::kOk, {.activate = OnOk}},
//   };
//   ShowPage(gTree.Build(kRows, kLayout));
#pragma once

#include <span>

#include "frontend/item_tree.h"

namespace zentor {

struct RowOptions {
  NodeId layoutId = kNoNode;  // a layout group shared with other rows, in place of the row's own
  GuiValueType valueType = GUI_VALUE_NONE;  // only where the widget does not imply it: numbers and passwords
  uint32_t argument = 0;
  bool neverFocused = false;
  bool hidesKeyboard = false;
};

struct PageRow {
  NodeId id;
  NodeId parent;  // an earlier row
  GuiTypeId widget;
  StringId text{};
  ItemHandlers on{};
  RowOptions options{};
};

// A node for a row that is only known at run time; `row.parent` plays no part.
// If the tree is on the screen already, the parent needs UpdateLevel::kRecreate afterwards.
SetupItemNode& AppendRow(SetupItemNode& parent, const PageRow& row, LayoutTable layout);

// The same for several, each under its parent: `root` (also for kNoNode) or a node below it.
// The rows in `without` are left out, with all below them.
void AppendRows(SetupItemNode& root, std::span<const PageRow> rows, LayoutTable layout,
                std::span<const NodeId> without = {});

// Owns the tree of one page or dialog, and lives at namespace scope. The end of a setup visit empties all
// of them, so whoever finds his empty builds it.
class ItemTree {
 public:
  ItemTree();
  ~ItemTree();
  ItemTree(const ItemTree&) = delete;
  ItemTree& operator=(const ItemTree&) = delete;

  // Replaces an earlier tree. The first row is the root. The rows in `without` are left out, with all below
  // them.
  SetupItemNode* Build(std::span<const PageRow> rows, LayoutTable layout,
                       std::span<const NodeId> without = {});
  void Release();

  SetupItemNode* root() const { return root_.get(); }
  operator SetupItemNode*() const { return root(); }
  SetupItemNode* operator->() const { return root(); }
  // The node of a row that the table has.
  SetupItemNode& operator[](NodeId id) const;

  bool IsShown() const;    // it is on top
  bool IsCurrent() const;  // dialogs return to it

  static void ForEach(void (*visit)(ItemTree& tree));

 private:
  Ref<SetupItemNode> root_;
  ItemTree* next_;
};

}  // namespace zentor
