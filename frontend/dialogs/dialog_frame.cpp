#include "frontend/dialogs/dialog_frame.h"

#include "base/scoped_value.h"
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

void RunModalDialog(ItemTree& tree) {
  {
    const ScopedValue modal(gModalDialogActive, true);
    CGuiApplication::GetInstance().RunModal();
  }
  tree.Release();
  ShowCurrentPage();
}

}  // namespace zentor
