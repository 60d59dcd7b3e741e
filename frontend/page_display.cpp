#include "frontend/page_display.h"

#include <utility>

#include "frontend/control_factory.h"
#include "frontend/item_update.h"
#include "frontend/tooltip.h"
#include "gui/application.h"
#include "gui/image_element.h"
#include "gui/mouse_dispatcher.h"
#include "gui/screen_manager.h"
#include "gui/timer_manager.h"
#include "include/form_page_view.h"
#include "include/frontend_services.h"
#include "include/list_popup_state.h"
#include "include/on_screen_keyboard.h"

namespace zentor {

SetupItemNode* gShownTree = nullptr;
SetupItemNode* gCurrentPage = nullptr;
SetupItemData* gCurrentFocusItem = nullptr;

namespace {

constexpr int kPageTimerTicks = 10;

GuiTimer gPageTimer;
bool gPageRequest = false;

CGuiApplication& App() { return CGuiApplication::GetInstance(); }

// A click on a button of the bars (no question behind it) opens its dialog without taking the keys from
// where they were: they go back there when the dialog closes.
CView* FocusToReturnTo() {
  CView* focused = App().GetFocusedView();
  CView* before = CMouseDispatcher::GetInstance().FocusBeforeClick();
  const SetupItemData* clicked =
      focused && focused->GetControl() ? focused->GetControl()->GetCallbackContext() : nullptr;
  return before && clicked && !clicked->control ? before : focused;
}

void LeaveShownTree() {
  CView* focused = FocusToReturnTo();
  if (gShownTree) gShownTree->lastFocus = focused;
  if (gShownTree == gCurrentPage && focused && focused->GetControl()) {
    gCurrentFocusItem = focused->GetControl()->GetCallbackContext();
  }
  App().ResetPointerListeners();
  ShowPointerImage(POINTER_IMAGE_ARROW);  // the control that asked for the hand is being covered
  App().ResetFocusChains();
}

void RegisterForFocus(SetupItemNode& node) {
  if (node.dormant) return;
  if (CControl* control = node.Widget()) control->UpdateFocusRegistration();
  for (const auto& child : node.children) RegisterForFocus(*child);
}

bool FocusView(CView* view) {
  if (!view || !view->GetFocusable() || !view->GetEnabled() || !view->IsShown()) return false;
  if (App().GetFocusedView() != view) App().SetFocus(view);
  return App().GetFocusedView() == view;
}

void PlaceFocus(SetupItemNode& tree, const SetupItemData* wanted) {
  const SetupItemNode* node = FindNodeByItem(wanted, tree);
  if (node && FocusView(node->view)) return;
  if (FocusView(App().GetFocusedView()) || FocusView(tree.lastFocus)) return;
  if (!FocusView(CView::FindFirstFocusable(tree.view->GetFirstChild()))) App().EnsureFocus();
}

void RunPageTimerOn(CView* view) {
  if (gPageTimer.IsActive()) return gPageTimer.Retarget(view);
  gPageTimer = CTimerManager::GetInstance().AddViewTimer(view, kPageTimerTicks, 0);
}

}  // namespace

void ShowPage(SetupItemNode* tree, const SetupItemData* focus) {
  if (!tree) return;
  const Ref<SetupItemNode> keepAlive(tree);
  HideTooltip();
  const bool pageChanged = tree != gShownTree || !tree->view;
  if (pageChanged) LeaveShownTree();
  // A dialog that appears takes only the keys struck after it; the page or dialog that a closed one gives
  // back, as it stood, takes those struck since, however soon.
  const bool appears = !tree->view;
  if (appears && tree->widgetType == GUI_TYPE_DIALOG_CONTAINER) App().DropKeysStruckSoFar();
  gShownTree = tree;

  if (!tree->view) CreateNodeWidgets(*tree);
  ApplyUpdateLevels(*tree);
  if (!tree->view) return;
  if (tree->view->GetNextSibling()) tree->view->BringToFront();
  if (pageChanged) RegisterForFocus(*tree);
  if (tree->item.on.shown) tree->item.on.shown(tree->item);
  PlaceFocus(*tree, focus);

  RunPageTimerOn(tree->view);
  UpdateOnScreenKeyboardForPage(tree->hidesKeyboard);
  CScreenManager::GetInstance().defaultKeyView = tree->view;
}

void MakePageCurrent(SetupItemNode* page, SetupItemData* focus) {
  if (page != gCurrentPage || focus) gCurrentFocusItem = focus;
  gCurrentPage = page;
  ShowPage(page, focus);
}

void ShowCurrentPage() { ShowPage(gCurrentPage, gCurrentFocusItem); }

void RequestCurrentPage() { gPageRequest = true; }

namespace {
// Set in drivers' events, too, which may cut into the loop.
volatile bool gValuesChangedElsewhere = false;
}  // namespace

void ShowChangedValues() { gValuesChangedElsewhere = true; }

void ServePageRequest() {
  if (std::exchange(gPageRequest, false)) ShowCurrentPage();
  if (gValuesChangedElsewhere) {
    gValuesChangedElsewhere = false;
    RefreshAfterValueChange();
  }
}

void CloseDialog() {
  if (gModalDialogActive) {
    App().modalQuit = true;
  } else {
    ShowCurrentPage();
  }
}

bool FocusNode(SetupItemNode& node) {
  if (!node.view) return false;
  if (!FocusView(node.view) && !FocusView(CView::FindFirstFocusable(node.view->GetFirstChild())))
    return false;
  // Rows take their heights at the end of a pass, and the list has to know them.
  CAnimationNodeList::GetInstance().RunPending();
  if (CView* focused = App().GetFocusedView()) {
    gFocusReportView = node.view ? node.view.get() : focused;
    focused->NotifyAncestors(NOTIFY_SCROLL_TO_FOCUS);
  }
  return true;
}

void PaintNow() {
  CAnimationNodeList::GetInstance().RunPending();
  App().FireIfRequested(GUI_EVENT_UPDATE);
  App().FireIfRequested(GUI_EVENT_PAINT);
}

void RepaintScreen() {
  CScreenManager& screen = CScreenManager::GetInstance();
  screen.AddDirtyArea(screen.GetFullScreen());
}

void ForgetNode(const SetupItemNode& node) {
  if (gShownTree == &node) gShownTree = nullptr;
  if (gCurrentPage == &node) gCurrentPage = nullptr;
  if (gCurrentFocusItem == &node.item) gCurrentFocusItem = nullptr;
}

}  // namespace zentor
