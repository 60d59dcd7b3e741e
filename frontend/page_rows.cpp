#include "frontend/page_rows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "frontend/control_factory.h"
#include "frontend/layout_reader.h"
#include "frontend/page_display.h"

namespace zentor {
namespace {

ItemTree* gFirstTree = nullptr;

GuiValueType ImpliedValueType(GuiTypeId widget) {
  switch (widget) {
    case GUI_TYPE_TEXT_LABEL:
    case GUI_TYPE_BUTTON:
    case GUI_TYPE_ICON_BUTTON:
    case GUI_TYPE_LIST_ITEM:
    case GUI_TYPE_LABELED_IMAGE:
    case GUI_TYPE_EDIT_BOX:
    case GUI_TYPE_TREE_NODE_CONTAINER: return GUI_VALUE_TEXT;
    case GUI_TYPE_LIST_BOX:
    case GUI_TYPE_COMBO_BOX: return GUI_VALUE_OPTION;
    case GUI_TYPE_ON_OFF_SWITCH:
    case GUI_TYPE_IMAGE_TOGGLE: return GUI_VALUE_BOOLEAN;
    case GUI_TYPE_DATE_PICKER: return GUI_VALUE_DATE;
    case GUI_TYPE_TIME_PICKER: return GUI_VALUE_TIME;
    case GUI_TYPE_LEVEL_BAR:
    case GUI_TYPE_DIAL_GAUGE: return GUI_VALUE_I64;
    default: return GUI_VALUE_NONE;
  }
}

Ref<SetupItemNode> MakeNode(const PageRow& row, LayoutTable layout) {
  const RowOptions& options = row.options;
  auto node = MakeRef<SetupItemNode>();
  node->id = row.id;
  node->layoutId = options.layoutId != kNoNode ? options.layoutId : row.id;
  node->widgetType = row.widget;
  node->valueType = options.valueType != GUI_VALUE_NONE ? options.valueType : ImpliedValueType(row.widget);
  node->neverFocused = options.neverFocused;
  node->hidesKeyboard = options.hidesKeyboard;
  node->item.text = row.text;
  node->item.on = row.on;
  node->item.argument = options.argument;
  ApplyLayoutTable(*node, layout);
  return node;
}

}  // namespace

SetupItemNode& AppendRow(SetupItemNode& parent, const PageRow& row, LayoutTable layout) {
  return AppendChildNode(parent, MakeNode(row, layout));
}

void AppendRows(SetupItemNode& root, std::span<const PageRow> rows, LayoutTable layout,
                std::span<const NodeId> without) {
  for (const PageRow& row : rows) {
    if (std::find(without.begin(), without.end(), row.id) != without.end()) continue;
    const bool underRoot = row.parent == root.id || row.parent == kNoNode;
    if (SetupItemNode* parent = underRoot ? &root : FindNodeById(root, row.parent))
      AppendRow(*parent, row, layout);
  }
}

ItemTree::ItemTree() : next_(std::exchange(gFirstTree, this)) {}

ItemTree::~ItemTree() {
  ItemTree** link = &gFirstTree;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
}

SetupItemNode* ItemTree::Build(std::span<const PageRow> rows, LayoutTable layout,
                               std::span<const NodeId> without) {
  Release();
  root_ = MakeNode(rows.front(), layout);
  AppendRows(*root_, rows.subspan(1), layout, without);
  return root();
}

void ItemTree::Release() {
  if (!root_) return;
  // A running handler may keep the nodes alive for a while.
  ForEachNode(*root_, ForgetNode);
  ReleaseNodeWidgets(*root_);
  root_ = nullptr;
}

SetupItemNode& ItemTree::operator[](NodeId id) const {
  SetupItemNode* node = root_->id == id ? root() : FindNodeById(*root_, id);
  if (!node) std::abort();
  return *node;
}

bool ItemTree::IsShown() const { return root_ && root() == gShownTree; }

bool ItemTree::IsCurrent() const { return root_ && root() == gCurrentPage; }

void ItemTree::ForEach(void (*visit)(ItemTree& tree)) {
  for (ItemTree* tree = gFirstTree; tree; tree = tree->next_) visit(*tree);
}

}  // namespace zentor
