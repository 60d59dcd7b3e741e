/*
 * Each visible child starts where the previous one ended plus spacing: offset 10, spacing 5 and
 * extents of 40 give 10, 55.
 */
#include "gui/containers/linear_list_layout.h"

namespace zentor {

void CLinearListLayout::Arrange(CView* view) {
  int position = startOffset_;
  for (CView* child : ChildrenInOrder(view)) {
    if (!child->GetVisible() || child->GetNoParentRelayout()) continue;
    axis_.SetPosition(child, position);
    position += axis_.Extent(child) + spacing_;
  }
}

}  // namespace zentor
