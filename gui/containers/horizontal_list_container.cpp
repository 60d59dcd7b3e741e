/*
 * Steps the focus through a row of items on left and right, and can press Enter on each item it
 * reaches. Step looks for a neighbour, then wraps if that is allowed, reveals the item and focuses
 * it.
 */
#include "gui/containers/horizontal_list_container.h"

namespace zentor {

CHorizontalListContainer::CHorizontalListContainer(CView* parent) : CListContainer(parent, kHorizontalAxis) {
  SetOwner(ContainerClassTag::kHorizontalList);
  GetListView()->SetAutoSize(true);
  GetListView()->SetAutoWidth(true);
}

void CHorizontalListContainer::ApplyProperties(LayoutProperties properties) {
  CListContainer::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_ACTIVATE_ON_MOVE) activateOnMove_ = value.Flag();
    if (id == GUI_PROP_NO_WRAP) noWrap_ = value.Flag();
  }
}

bool CHorizontalListContainer::OnKeyAction(KeyAction action) {
  if (const auto direction = ArrowDirection(action)) return Step(*direction);
  if (action == KEY_ACTION_HOME) return FocusChainStart(kHorizontalAxis);
  if (action == KEY_ACTION_END) return FocusChainEnd(kHorizontalAxis);
  return false;
}

bool CHorizontalListContainer::Step(FocusDirection direction) {
  // Held weakly, so that the test before OnKey catches an item that went away while it was getting
  // the focus.
  WeakView next = FindNeighbour(direction);
  if (!next && noWrap_) {
    // Without wrapping, only a backward step off the start is passed up; a forward step at the end
    // just returns false.
    if (direction == FocusDirection::kBackward) PassUp(NOTIFY_KEY_LEFT);
    return false;
  }
  if (!next) next = FindAfterWrapping(direction);
  if (!next) return false;

  // The leading edge comes last, so it has the final say when both edges cannot be shown.
  for (const ScrollEdge edge : {ScrollEdge::kTrailing, ScrollEdge::kLeading}) {
    Reveal(next, kHorizontalAxis, edge, ScaleX(style.spacing));
  }
  Focus(next);
  if (activateOnMove_ && next) next->OnKey(KEY_ACTION_ENTER);
  return true;
}

void CHorizontalListContainer::OnNotify(Notification code) {
  switch (code) {
    case NOTIFY_KEY_LEFT:
    case NOTIFY_KEY_RIGHT: OnKeyAction(KeyOfCommand(code)); break;
    case NOTIFY_FOCUS_IN:
      RecordFocusPath();
      GetView()->UpdateSelection();
      break;
    default: PassUp(code);
  }
}

}  // namespace zentor
