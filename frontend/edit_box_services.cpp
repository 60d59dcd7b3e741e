#include "include/edit_box_services.h"

#include "frontend/dialogs/message_box.h"
#include "frontend/page_display.h"

namespace zentor {

void ReportInvalidInput(const SetupItemData* item) {
  // The box may be in a dialog, and a message box returns to the page below that.
  const Ref<SetupItemNode> tree = gShownTree;
  ShowConfirmMessage(ConfirmRecord(Confirmation::kInvalidInputRange), MsgBoxType::kOk);
  ShowPage(tree.get(), item);
}

}  // namespace zentor
