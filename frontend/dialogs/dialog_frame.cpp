/*
 * Builds dialogs from a shared frame plus the caller's rows, and runs the modal ones. A caller
 * builds its tree, fills in the texts, then hands it to RunModalDialog, which blocks until a
 * handler closes the dialog. The answer travels in the value of the root item: AnswerModalDialog
 * writes it there and RunModalDialog reads it back after the loop.
 */
#include "frontend/dialogs/dialog_frame.h"

#include <vector>

#include "base/scoped_value.h"
#include "data/string_ids.h"
#include "gui/application.h"
#include "include/list_popup_state.h"

namespace zentor {

using namespace layouts::dialogs;

void BuildDialog(ItemTree& tree, std::span<const PageRow> rows, const DialogFrame& frame) {
  std::vector<PageRow> all = {
      {kRoot,
       kNoNode,
       GUI_TYPE_DIALOG_CONTAINER,
       {},
       {.cancel = frame.onEscape},
       {.hidesKeyboard = frame.hidesKeyboard}},
      {kDimmer, kRoot, GUI_TYPE_IMAGE},
      {kBandEdge, kRoot, GUI_TYPE_IMAGE},
  };
  if (frame.band != kNoNode) all.push_back({frame.band, kRoot, GUI_TYPE_IMAGE});
  all.insert(all.end(), rows.begin(), rows.end());

  // A dialog that follows another would otherwise show the edges of the first around its own band.
  SetupItemNode* covered = gShownTree;
  if (covered && covered->widgetType == GUI_TYPE_DIALOG_CONTAINER && gCurrentPage && gCurrentPage->view) {
    gCurrentPage->view->BringToFront();
  }
  tree.Build(all, kLayout);
}

void BuildQuestionDialog(ItemTree& tree, std::u16string_view title, std::u16string_view question,
                         MsgBoxType type, ItemAction onAccept, ItemAction onDecline) {
  const bool single = type == MsgBoxType::kOk;
  const bool yesNo = type == MsgBoxType::kYesNo;
  const PageRow rows[] = {
      {kTitle, kRoot, GUI_TYPE_TEXT_LABEL},
      {kRule, kRoot, GUI_TYPE_SEPARATOR},
      {kMessage, kRoot, GUI_TYPE_TEXT_LABEL},
      {single ? kOnlyButton : kAccept,
       kRoot,
       GUI_TYPE_BUTTON,
       yesNo ? StringId::kYes : StringId::kOk,
       {.activate = onAccept}},
      {kDecline, kRoot, GUI_TYPE_BUTTON, yesNo ? StringId::kNo : StringId::kCancel, {.activate = onDecline}},
  };
  // The decline row must stay last, because a kOk box drops it by passing only the first four of
  // the five rows.
  BuildDialog(tree, std::span(rows, std::size(rows) - (single ? 1 : 0)), {.hidesKeyboard = true});
  tree[kTitle].item.value = title;
  tree[kMessage].item.value = question;
}

GuiValue RunModalDialog(ItemTree& tree, bool isListPopup) {
  ShowPage(tree);
  {
    const ScopedValue modal(gModalDialogActive, true);
    const ScopedValue listPopup(gListPopupActive, isListPopup);
    CGuiApplication::GetInstance().RunModal();
  }
  // The answer lives in the tree, so it is taken out before Release. A tree that has lost its root
  // counts as closed without an answer.
  GuiValue answer = tree.root() ? tree->item.value : GuiValue();
  tree.Release();
  ShowCurrentPage();
  return answer;
}

// Climbs from the reporting item to the root, so the item may sit at any depth of the dialog.
void AnswerModalDialog(SetupItemData& item, const GuiValue& answer) {
  SetupItemNode* root = item.node;
  while (root->parent) root = root->parent;
  root->item.value = answer;
  CloseDialog();
}

}  // namespace zentor
