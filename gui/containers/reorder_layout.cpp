#include "gui/containers/reorder_layout.h"

#include <algorithm>

#include "gui/containers/draggable.h"

namespace zentor {

void CReorderLayout::ChildAdded(CView* view, CView* child) {
  SetDraggable(child, true);
  items_.push_back(child);
  child->AddChangeDelegate(kChangeX | kChangeY | kChangeBroughtToFront, [this, view, child] {
    if (!IsBeingDragged(child)) return;
    if (dragged_ != child) draggedSlotY_ = child->GetY();
    dragged_ = child;
    FollowDrag(view);
  });
  Apply(view);
}

void CReorderLayout::ChildRemoved(CView* view, CView* child) {
  SetDraggable(child, false);
  std::erase(items_, child);
  if (dragged_ == child) dragged_ = nullptr;
  Apply(view);
}

void CReorderLayout::Drop(CView* view) {
  if (dragged_) FollowDrag(view);  // its last move may have come in this very pass
  dragged_ = nullptr;
  view->ReorderChildren(items_);
  Apply(view);
}

void CReorderLayout::PlaceInSlot(CView* item, int x, int y) {
  if (item == dragged_) {
    draggedSlotY_ = y;
    return;
  }
  kHorizontalAxis.SetPosition(item, x);
  kVerticalAxis.SetPosition(item, y);
}

void CReorderLayout::FollowDrag(CView* view) {
  for (const int step : {1, -1}) {
    while (SwapWithPassedNeighbour(step)) Apply(view);
  }
}

bool CReorderLayout::SwapWithPassedNeighbour(int step) {
  const ptrdiff_t place = std::find(items_.begin(), items_.end(), dragged_.get()) - items_.begin();
  const auto exists = [this](ptrdiff_t index) { return index >= 0 && index < std::ssize(items_); };
  ptrdiff_t other = place + step;
  while (exists(other) && !items_[other]->GetVisible()) other += step;
  if (!exists(other)) return false;

  const Axis axis = GetAxis();
  const CView* neighbour = items_[other];
  if (HasRows() && neighbour->GetY() != draggedSlotY_) return false;
  const int middle = axis.Position(neighbour) + axis.Extent(neighbour) / 2;
  const int start = axis.Position(dragged_);
  const bool passed = step > 0 ? start + axis.Extent(dragged_) >= middle : start < middle;
  if (passed) std::swap(items_[place], items_[other]);
  return passed;
}

}  // namespace zentor
