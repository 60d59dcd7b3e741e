/*
 * Carries what an item shows over to its control, in steps chosen by the update level stored in
 * the node. The Set functions raise a level and apply it at once if the node has a view; the Mark
 * functions only raise levels, which wait in the nodes until ApplyUpdateLevels walks down from a
 * node. That walk creates missing controls, then hands each its record, its text and its state in
 * this order. A node's level is cleared as it is worked off, and dormant nodes keep theirs.
 */
#include "frontend/item_update.h"

#include <utility>

#include "frontend/control_factory.h"
#include "frontend/item_values.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/pages/form_pages.h"
#include "gui/application.h"

namespace zentor {
namespace {

GuiDataKind LimitsKind(GuiValueType type) {
  switch (type) {
    case GUI_VALUE_I8: return GUI_DATA_SIGNED_LIMITS_8;
    case GUI_VALUE_I16: return GUI_DATA_SIGNED_LIMITS_16;
    case GUI_VALUE_I32: return GUI_DATA_SIGNED_LIMITS_32;
    case GUI_VALUE_I64: return GUI_DATA_SIGNED_LIMITS_64;
    case GUI_VALUE_U8: return GUI_DATA_UNSIGNED_LIMITS_8;
    case GUI_VALUE_U16: return GUI_DATA_UNSIGNED_LIMITS_16;
    case GUI_VALUE_U32: return GUI_DATA_UNSIGNED_LIMITS_32;
    default: return GUI_DATA_UNSIGNED_LIMITS_64;
  }
}

// The record does not tell how wide a number is, so numeric limits also need the node's value
// type. An empty record gives GUI_DATA_NONE, on which RefreshItemRecord leaves the control as it
// is.
GuiDataKind DataKindOf(const GuiValueRecord& record, GuiValueType type) {
  if (std::holds_alternative<GuiTextLimits>(record)) return GUI_DATA_TEXT;
  if (std::holds_alternative<GuiOptionList>(record)) return GUI_DATA_OPTION_LIST;
  if (std::holds_alternative<GuiNumericLimits>(record)) return LimitsKind(type);
  if (std::holds_alternative<GuiLevelRange>(record)) return GUI_DATA_LEVEL;
  return GUI_DATA_NONE;
}

bool TakesFocus(const SetupItemNode& node) {
  if (node.neverFocused) return false;
  switch (node.widgetType) {
    case GUI_TYPE_BUTTON:
    case GUI_TYPE_ON_OFF_SWITCH:
    case GUI_TYPE_LIST_BOX:
    case GUI_TYPE_EDIT_BOX:
    case GUI_TYPE_COMBO_BOX:
    case GUI_TYPE_LIST_ITEM:
    case GUI_TYPE_DATE_TIME_TEXT:
    case GUI_TYPE_IMAGE_TOGGLE:
    case GUI_TYPE_ICON_BUTTON:
    case GUI_TYPE_TREE_NODE_CONTAINER: return true;
    default: return false;
  }
}

void RefreshItemRecord(SetupItemNode& node, CControl& control) {
  GuiValueRecord record = BuildItemValueRecord(node.item);
  const GuiDataKind kind = DataKindOf(record, node.valueType);
  if (kind == GUI_DATA_NONE) return;
  // Laying out the rows of a list again is the costly part of a refresh.
  const auto* options = std::get_if<GuiOptionList>(&record);
  const auto* shownOptions = control.GetValueRecord<GuiOptionList>();
  // Returns before the kind is set as well. A changed choice in an equal list still shows, since
  // RefreshItemText binds the value afterwards.
  if (options && shownOptions && *options == *shownOptions) return;
  control.SetDataKind(kind);
  control.SetValueRecord(std::move(record));
}

void RefreshItemText(SetupItemNode& node, CControl& control) {
  node.item.shownValue = ComputeItemValue(node.item);
  // Bound as a text, no control can take what says that the value could not be read for a value.
  const GuiValueType type =
      node.valueType != GUI_VALUE_NONE && ShowsUnreadableValue(node.item) ? GUI_VALUE_TEXT : node.valueType;
  // Set again at each refresh, so that a control bound as a text returns to the node's own type
  // once its value can be read.
  if (type != GUI_VALUE_NONE) control.SetValueType(type);
  if (node.item.shownValue.HasValue()) control.SetBoundData(node.item.shownValue);
}

void RefreshItemState(SetupItemNode& node, CControl& control) {
  node.item.displayState = GetItemDisplayState(node.item);
  control.SetState(node.item.displayState);
  // The focus chain belongs to the tree on top.
  if (&node.Root() == gShownTree) control.UpdateFocusRegistration();
}

void ApplyUpdateLevel(SetupItemNode& node) {
  // The level is cleared before the work, so one raised by a callback during it survives for the
  // next pass. The tests below are thresholds, so a higher level includes the work of the lower
  // ones.
  const UpdateLevel level = std::exchange(node.updateLevel, UpdateLevel::kNone);
  const Ref<CControl> control(node.Widget());
  if (!control) return;
  if (level >= UpdateLevel::kRebuild) RefreshItemRecord(node, *control);
  if (level >= UpdateLevel::kText) RefreshItemText(node, *control);
  if (level >= UpdateLevel::kRebuild) control->SetFocusable(TakesFocus(node));
  if (level >= UpdateLevel::kState) RefreshItemState(node, *control);
}

void UpdateSubtree(SetupItemNode& node) {
  if (node.dormant) return;
  if (node.updateLevel == UpdateLevel::kRecreate) {
    CGuiApplication::GetInstance().ClearPointerHover();
    ReleaseNodeWidgets(node);
  }
  if (!node.view) CreateNodeWidgets(node);
  if (!node.view) return;
  ApplyUpdateLevel(node);
  // Walks a copy, as a callback run on the way may add or remove children and so invalidate the
  // node's own iterators.
  for (const auto& child : std::vector(node.children)) UpdateSubtree(*child);
}

void UpdateNow(SetupItemNode& node, UpdateLevel level) {
  node.RaiseUpdateLevel(level);
  if (node.view) ApplyUpdateLevels(node);
}

void MarkChangedRows(SetupItemNode& node) {
  if (node.dormant) return;
  if (node.item.kind == ItemKind::kControlRow) return RefreshControlRowStates(node);
  for (const auto& child : node.children) MarkChangedRows(*child);
}

}  // namespace

void ApplyUpdateLevels(SetupItemNode& node) {
  if (!node.Root().view) return;
  const Ref<SetupItemNode> keepAlive(&node);
  UpdateSubtree(node);
}

void MarkNodeTreeForRefresh(SetupItemNode& node) {
  ForEachNode(node, [](SetupItemNode& marked) { marked.RaiseUpdateLevel(UpdateLevel::kRebuild); });
}

void RefreshNodeTree(SetupItemNode& node) {
  MarkNodeTreeForRefresh(node);
  ApplyUpdateLevels(node);
}

void RefreshOpenPages() {
  SyncPageSpecialRows();
  ItemTree::ForEach([](ItemTree& tree) {
    if (tree.root()) MarkNodeTreeForRefresh(*tree.root());
  });
}

void RefreshControlRowStates(SetupItemNode& row) {
  const DisplayState state = GetItemDisplayState(row.item);
  // Compares with the state stored by the last refresh. A changed one redoes the whole row, and a
  // row that stays hidden needs no look at its values.
  if (state != row.item.displayState) return MarkNodeTreeForRefresh(row);
  if (state == DisplayState::kHidden) return;
  for (const auto& part : row.children) {
    if (part->widgetType == GUI_TYPE_COMBO_BOX) {
      part->RaiseUpdateLevel(UpdateLevel::kRebuild);  // its options have conditions of their own
    } else if (part->valueType != GUI_VALUE_NONE && ComputeItemValue(part->item) != part->item.shownValue) {
      // Example: a part showing 5 whose question now holds 7 is marked, while one still at 5 is
      // left alone.
      part->RaiseUpdateLevel(UpdateLevel::kText);
    }
  }
}

void RefreshAfterValueChange() {
  if (!gCurrentPage) return;
  MarkChangedRows(*gCurrentPage);
  ApplyUpdateLevels(*gCurrentPage);
}

void SetItemText(SetupItemNode& node, StringId text) {
  node.item.text = text;
  // The empty value clears item.value, which ComputeItemValue would otherwise prefer to the text.
  SetItemValue(node, {});
}

void SetItemValue(SetupItemNode& node, GuiValue value) {
  node.item.value = std::move(value);
  UpdateNow(node, UpdateLevel::kText);
}

void SetItemRecord(SetupItemNode& node, GuiValueRecord record) {
  node.item.record = std::move(record);
  UpdateNow(node, UpdateLevel::kRebuild);
}

void SetItemState(SetupItemNode& node, DisplayState state) {
  // Lasts only for an item without an engine control: for others RefreshItemState works the state
  // out again from the conditions and overwrites it.
  node.item.displayState = state;
  UpdateNow(node, UpdateLevel::kState);
}

}  // namespace zentor
