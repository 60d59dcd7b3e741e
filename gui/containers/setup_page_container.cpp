#include "gui/containers/setup_page_container.h"

#include "base/scoped_value.h"

namespace zentor {
namespace {

bool IsContainerOf(const CView* view, ContainerClassTag tag) {
  return view && view->GetHandler() && view->GetHandler()->IsOwnedBy(tag);
}

}  // namespace

CZentorSetupPageContainer::CZentorSetupPageContainer(CView* parent) : CPageContainer(parent) {
  SetOwner(ContainerClassTag::kSetupPage);
}

void CZentorSetupPageContainer::OnNotify(Notification code) {
  if (!IsAttached()) return;
  switch (code) {
    case NOTIFY_KEY_LEFT:
    case NOTIFY_KEY_RIGHT: SendToTabStrip(KeyOfCommand(code)); break;
    case NOTIFY_KEY_TAB: PassUp(code); break;
    case NOTIFY_FOCUS_IN:
      RecordFocusPath();
      GetView()->UpdateSelection();
      ReportFocusedItem();
      break;
    default: break;
  }
}

void CZentorSetupPageContainer::SendToTabStrip(KeyAction action) {
  // A strip that does not wrap hands Left straight back at its first tab.
  if (inTabStrip_) return;
  const ScopedValue busy(inTabStrip_, true);
  for (CView* child = GetView()->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!IsContainerOf(child, ContainerClassTag::kHorizontalList)) continue;
    child->OnKey(action);
    return;
  }
}

void CZentorSetupPageContainer::ReportFocusedItem() {
  const CView* view = GetFocusPathChild();
  if (!IsContainerOf(view, ContainerClassTag::kPage)) return;
  while (view->GetInnerView()) view = view->GetInnerView();
  if (const CControl* control = view->GetControl()) {
    FireEvent({.code = CTRL_EVENT_ITEM_FOCUSED, .focusedItem = control->GetCallbackContext()});
  }
}

}  // namespace zentor
