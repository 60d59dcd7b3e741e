#include "frontend/item_events.h"

#include "efi/protocols/console.h"
#include "frontend/item_tree.h"
#include "frontend/page_display.h"
#include "frontend/question_edit.h"
#include "gui/application.h"
#include "include/list_popup_state.h"

namespace zentor {

bool gAutoRefresh = true;

namespace {

// The item itself or the nearest one above it that has this handler.
template <typename Handler>
Ref<SetupItemNode> FindHandler(SetupItemData& item, Handler ItemHandlers::*handler) {
  SetupItemNode* node = item.node;
  while (node && !(node->item.on.*handler)) node = node->parent;
  return node;
}

void OnActivate(SetupItemData& item, const GuiValue& value) {
  if (item.kind == ItemKind::kControlPrompt || item.kind == ItemKind::kControlValue) {
    return ActivateQuestion(item, value);
  }
  if (item.on.change) item.on.change(item, value);
  if (item.on.activate) item.on.activate(item);
}

void OnCancel(SetupItemData& item) {
  if (const auto node = FindHandler(item, &ItemHandlers::cancel)) node->item.on.cancel(node->item);
}

void OnTimer(SetupItemData& item, const GuiValue& value) {
  if (value.HasValue()) gAutoRefresh = static_cast<PickerPanel>(value.Number()) != PickerPanel::kOpened;
  if (item.on.timer && &item.node->Root() == gShownTree) item.on.timer(item);
}

// What has been typed so far counts before a hot key reviews, saves or replaces the values.
void FinishEdit() {
  CGuiApplication& application = CGuiApplication::GetInstance();
  CView* focused = application.GetFocusedView();
  const SetupItemData* item =
      focused && focused->GetControl() ? focused->GetControl()->GetCallbackContext() : nullptr;
  const bool editsQuestion =
      item && item->kind == ItemKind::kControlValue && item->node->widgetType == GUI_TYPE_EDIT_BOX;
  if (editsQuestion) application.SetFocus(focused);  // it loses the focus and regains it
}

void OnKey(SetupItemData& item, ControlEvent& event) {
  if (item.node->widgetType == GUI_TYPE_EDIT_BOX) {
    if (item.on.key) item.on.key(item, event);
    return;
  }
  // The pages around this one would report the key again.
  event.handled = true;
  const KeyActionRecord key = CGuiApplication::GetInstance().keyRecord;
  const auto listener = FindHandler(item, &ItemHandlers::key);
  if (efi::ScanCode{key.scanCode} == efi::ScanCode::kF12 || (!listener && !gModalDialogActive)) {
    if (key.scanCode != 0) FinishEdit();
    DispatchGuiHotKey(key);
  } else if (listener) {
    listener->item.on.key(listener->item, event);
  }
}

void Report(void (*handler)(SetupItemData&, bool), SetupItemData& item, bool on) {
  if (handler) handler(item, on);
}

}  // namespace

void DispatchItemEvent(SetupItemData* context, ControlEvent& event) {
  if (!context) return;
  SetupItemData& item = *context;
  const Ref<SetupItemNode> keepAlive(item.node);
  switch (event.code) {
    case CTRL_EVENT_ACTIVATE: return OnActivate(item, event.value);
    case CTRL_EVENT_CANCEL: event.handled = true; return OnCancel(item);
    case CTRL_EVENT_TIMER: return OnTimer(item, event.value);
    case CTRL_EVENT_PANEL_FOCUS: return Report(item.on.focus, item, !event.value.HasValue());
    case CTRL_EVENT_FOCUS_IN:
    case CTRL_EVENT_FOCUS_OUT: return Report(item.on.focus, item, event.code == CTRL_EVENT_FOCUS_IN);
    case CTRL_EVENT_POINTER_ENTER:
    case CTRL_EVENT_POINTER_LEAVE: return Report(item.on.hover, item, event.code == CTRL_EVENT_POINTER_ENTER);
    case CTRL_EVENT_ITEM_FOCUSED:
      if (&item.node->Root() == gCurrentPage) gCurrentFocusItem = event.focusedItem;
      return;
    case CTRL_EVENT_BEFORE_EDIT:
      if (item.on.beforeEdit) item.on.beforeEdit(item);
      return;
    case CTRL_EVENT_LABEL_CLICK:
      if (item.kind != ItemKind::kLocal && item.node->parent) FocusNode(*item.node->parent);
      return;
    default: return OnKey(item, event);
  }
}

}  // namespace zentor
