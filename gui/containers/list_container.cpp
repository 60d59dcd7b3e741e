/*
 * Gives the scrolling base a linear layout, feeds it the scaled style, and fits the list view and
 * the viewport to the inner view.
 */
#include "gui/containers/list_container.h"

#include "gui/containers/linear_list_layout.h"

namespace zentor {

CListContainer::CListContainer(CView* parent, Axis axis)
    : CScrollingContainer(parent, axis.IsVertical() ? DragAxis::kY : DragAxis::kBoth) {
  const auto layout = MakeRef<CLinearListLayout>(axis);
  layout_ = layout.get();
  GetListView()->SetLayout(layout);
}

void CListContainer::ApplyProperties(LayoutProperties properties) {
  CScrollingContainer::ApplyProperties(properties);
  layout_->SetStartOffset(ScaleX(style.startOffset));
  layout_->SetSpacing(ScaleX(style.spacing));
  layout_->Apply(GetListView());
}

void CListContainer::OnWidthChanged() {
  CScrollingContainer::OnWidthChanged();
  // Read after the base class has handled the change. A list view with automatic width is left
  // alone, while the viewport takes the inner width in either case.
  const int width = GetInnerView()->GetWidth();
  if (!GetListView()->GetAutoWidth()) GetListView()->SetWidth(width);
  GetViewport()->SetWidth(width);
}

void CListContainer::OnHeightChanged() {
  CScrollingContainer::OnHeightChanged();
  const int height = GetInnerView()->GetHeight();
  if (!GetListView()->GetAutoHeight()) GetListView()->SetHeight(height);
  GetViewport()->SetHeight(height);
}

}  // namespace zentor
