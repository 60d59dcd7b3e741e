// Everything the graphical setup shows is a tree of nodes. A node says which control to create and where,
// and its item says what the control stands for: a question of the engine, or something of a page's own.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ref.h"
#include "data/layouts/style.h"
#include "gui/control.h"
#include "include/gui_type_id.h"
#include "include/string_id.h"

namespace zentor {

struct ControlRecord;
struct SetupItemData;
struct SetupItemNode;

// A handler that may take the item or do without it.
class ItemAction {
 public:
  constexpr ItemAction() = default;
  template <std::convertible_to<void (*)()> Handler>
  constexpr ItemAction(Handler handler) : plain_(handler) {}
  template <std::convertible_to<void (*)(SetupItemData&)> Handler>
  constexpr ItemAction(Handler handler) : withItem_(handler) {}

  constexpr explicit operator bool() const { return plain_ || withItem_; }
  void operator()(SetupItemData& item) const { plain_ ? plain_() : withItem_(item); }

 private:
  void (*plain_)() = nullptr;
  void (*withItem_)(SetupItemData&) = nullptr;
};

// What an item does and shows. A handler may rebuild or drop the tree that its item is in.
struct ItemHandlers {
  // A click or Enter. With `change` as well, it runs after that.
  ItemAction activate = {};
  // The same with what the control reports: a row's index, a number, a text, a drag list's order.
  void (*change)(SetupItemData& item, const GuiValue& value) = nullptr;
  // Esc here or on anything below that has no handler of its own; most dialogs name CloseDialog.
  ItemAction cancel = {};
  // A key that no control took (the application has its record), or a password box's key. The hot keys,
  // except F12, do not work where a page has this.
  void (*key)(SetupItemData& item, ControlEvent& event) = nullptr;
  // While the tree is the one shown: every second on a root, and at GUI_PROP_TIMER_PERIOD on any page
  // container.
  ItemAction timer = {};
  void (*hover)(SetupItemData& item, bool entered) = nullptr;  // needs GUI_PROP_HOVER_EVENTS on a button
  void (*focus)(SetupItemData& item, bool gained) = nullptr;   // buttons, panels and tree nodes
  ItemAction beforeEdit = {};                                  // the user is about to change an edit box
  ItemAction shown = {};  // on a root: ShowPage is about to place the focus

  // Asked at every refresh in place of the item's own `value` and `record`; the record first.
  GuiValue (*value)(const SetupItemData& item) = nullptr;
  GuiValueRecord (*record)(const SetupItemData& item) = nullptr;
};

enum class ItemKind : uint8_t {
  kLocal,  // a page's own; with a `control` it follows that control's conditions
  // The parts of the row that shows an engine control.
  kControlRow,
  kControlPrompt,
  kControlValue,
  kControlReadout,  // what the board measures, beside the setting
};

struct SetupItemData {
  SetupItemNode* node = nullptr;
  ItemKind kind = ItemKind::kLocal;
  std::shared_ptr<ControlRecord> control;

  ItemHandlers on;
  uint32_t argument = 0;  // for the handlers: which fan, which field, which page

  StringId text{};  // shown, in the current language, unless there is a value
  GuiValue value;
  GuiValueRecord record;
  DisplayState displayState = DisplayState::kNormal;

  GuiValue shownValue;  // as last given to the control

  // In seconds; 0 for an item that is not refreshed on its own.
  uint8_t refreshPeriod = 0;
  uint8_t refreshCountdown = 0;
};

// How much of a node's control the next ApplyUpdateLevels redoes; each level includes those below it.
enum class UpdateLevel : uint8_t {
  kNone = 0,
  kState = 1,
  kText = 2,
  kRebuild = 4,   // also the options or limits, and whether it takes the focus
  kRecreate = 8,  // the controls of the whole subtree, after nodes were added or moved
};

// A node that dies takes its control off the screen.
struct SetupItemNode : RefCounted {
  SetupItemNode() { item.node = this; }
  ~SetupItemNode() override;

  NodeId id = kNoNode;
  NodeId layoutId = kNoNode;
  GuiTypeId widgetType = GUI_TYPE_NONE;
  GuiValueType valueType = GUI_VALUE_NONE;
  bool neverFocused = false;
  bool hidesKeyboard = false;  // on a root: the on-screen keyboard gives way while it is shown
  bool dormant = false;        // out of sight: it and all below it are neither created nor updated
  SetupItemData item;

  LayoutPropertyList properties;
  UpdateLevel updateLevel = UpdateLevel::kRebuild;
  WeakView view;       // null until the tree is shown
  WeakView lastFocus;  // on a root: what had the focus when another tree was shown

  SetupItemNode* parent = nullptr;
  std::vector<Ref<SetupItemNode>> children;

  // `Control` must be the class of `widgetType` or a base of it. Null while there is no view.
  template <typename Control = CControl>
  Control* Widget() const {
    return view ? static_cast<Control*>(view->GetControl()) : nullptr;
  }

  void RaiseUpdateLevel(UpdateLevel level) { updateLevel = std::max(updateLevel, level); }
  const SetupItemNode& Root() const;
};

SetupItemNode& AppendChildNode(SetupItemNode& parent, Ref<SetupItemNode> child);
// Both take the controls off the screen at once.
void RemoveChildNode(SetupItemNode& parent, SetupItemNode& child);
void RemoveChildNodes(SetupItemNode& parent);

// Depth first. The search by id leaves out `root` itself.
SetupItemNode* FindNodeById(SetupItemNode& root, NodeId id);
SetupItemNode* FindNodeByItem(const SetupItemData* item, SetupItemNode& root);

// Parents before their children. `visit` must not add or remove nodes.
template <typename Visitor>
void ForEachNode(SetupItemNode& node, const Visitor& visit) {
  visit(node);
  for (const auto& child : node.children) ForEachNode(*child, visit);
}

}  // namespace zentor
