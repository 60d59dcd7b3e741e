/*
 * Arrow and Tab commands cycle the focus, and focus-in records the path; no command is passed up
 * to a parent.
 */
#include "gui/containers/dialog_container.h"

namespace zentor {

void CDialogContainer::OnNotify(Notification code) {
  if (const auto direction = ArrowDirection(KeyOfCommand(code))) {
    CycleFocus(*direction);
  } else if (code == NOTIFY_KEY_TAB) {
    CycleFocus(FocusDirection::kForward);
  } else if (code == NOTIFY_FOCUS_IN) {
    RecordFocusPath();
    GetView()->UpdateSelection();
  }
}

}  // namespace zentor
