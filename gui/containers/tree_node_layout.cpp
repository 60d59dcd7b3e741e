#include "gui/containers/tree_node_layout.h"

#include "gui/control.h"
#include "gui/design_space.h"

namespace zentor {

void CTreeNodeLayout::SetMetrics(const ControlStyle& style) {
  indent_ = ScaleX(style.marginX);
  topMargin_ = ScaleY(style.marginY);
  spacing_ = ScaleY(style.spacingY);
}

void CTreeNodeLayout::Arrange(CView* view) {
  int y = topMargin_;
  int bottom = topMargin_;
  for (CView* child : ChildrenInOrder(view)) {
    if (!child->GetVisible()) continue;
    Place(child, indent_ + kTreeIconWidth, y);
    bottom = y + child->GetHeight();
    y = bottom + spacing_;
  }
  contentHeight_ = bottom == topMargin_ ? 0 : bottom + topMargin_;
}

}  // namespace zentor
