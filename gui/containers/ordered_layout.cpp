#include "gui/containers/ordered_layout.h"

#include <algorithm>

#include "gui/containers/axis.h"

namespace zentor {

void COrderedLayout::ChildAdded(CView* view, CView* child) {
  order_.push_back(child);
  Apply(view);
}

void COrderedLayout::ChildRemoved(CView* view, CView* child) {
  std::erase(order_, child);
  Apply(view);
}

void COrderedLayout::ApplyOrder(CView* view) {
  view->ReorderChildren(order_);
  Apply(view);
}

std::vector<CView*> COrderedLayout::ChildrenInOrder(const CView* view) const {
  std::vector<CView*> children = view->GetChildren();
  if (children == order_) return children;
  std::erase_if(children, [this](CView* child) { return std::count(order_.begin(), order_.end(), child); });
  children.insert(children.end(), order_.begin(), order_.end());
  return children;
}

void COrderedLayout::Place(CView* child, int x, int y) {
  kHorizontalAxis.SetPosition(child, x);
  kVerticalAxis.SetPosition(child, y);
}

}  // namespace zentor
