#include "textui/hot_key.h"

#include "engine/setup_tables.h"
#include "include/text_setup.h"

namespace zentor {

Status HotKey::HandleAction(ActionData& action) {
  if (!action.Matches(key_)) return EFI_UNSUPPORTED;
  Notify(nullptr);
  action.Clear();
  return EFI_SUCCESS;
}

Status HotClick::HandleAction(ActionData& action) {
  if (action.type != ActionType::kMouse) return EFI_UNSUPPORTED;
  if (!gSetupApp || !gSetupApp->HasCurrentPage() || IsModalPage(gSetupApp->currentPageNumber()))
    return EFI_UNSUPPORTED;
  if (!area_.Contains(action.pointer.column, action.pointer.row)) return EFI_UNSUPPORTED;
  Notify(nullptr);
  action.Clear();
  return EFI_SUCCESS;
}

}  // namespace zentor
