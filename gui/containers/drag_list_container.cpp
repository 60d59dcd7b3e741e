/*
 * Lays items out along one axis, limits each item's drag to that axis, and turns a drop into a new
 * focus order and a list of ids. Metrics flow from the container's style through SetMetrics into
 * Apply, and FitViews then sizes the views from the content extent that Arrange left behind. Arrow
 * keys step along the axis; commands that run across it, and steps past either end, go up to the
 * parent.
 */
#include "gui/containers/drag_list_container.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/containers/draggable.h"

namespace zentor {

void CDragListLayout::SetMetrics(const ControlStyle& style) {
  axis_ = AxisOf(style);
  startOffset_ = axis_.Scale(style.startOffset);
  spacing_ = axis_.Scale(style.spacing);
}

void CDragListLayout::Arrange(CView*) {
  int position = startOffset_;
  contentExtent_ = 0;
  for (CView* item : GetItems()) {
    if (!item->GetVisible()) continue;
    axis_.IsVertical() ? PlaceInSlot(item, item->GetX(), position)
                       : PlaceInSlot(item, position, item->GetY());
    // Overwritten for each visible item, so the last one decides. With a start offset of 10, a
    // spacing of 5 and two items of 40, the items stand at 10 and 55 and the extent is 105.
    contentExtent_ = position + axis_.Extent(item) + startOffset_;
    position += axis_.Extent(item) + spacing_;
  }
  // This needs a second pass, because the drag range depends on the final content extent.
  for (const CView* item : GetItems()) KeepDragOnAxis(item);
}

void CDragListLayout::KeepDragOnAxis(const CView* item) const {
  CDragMover* mover = GetDragMover(item);
  if (!mover) return;
  mover->axisMode = axis_.IsVertical() ? DragAxis::kY : DragAxis::kX;
  // The item may move until its far edge meets that of the last item. In a content extent of 105
  // with a start offset of 10, an item of 40 can go from 10 to 55.
  mover->rangeX =
      mover->rangeY = {.min = startOffset_, .max = contentExtent_ - startOffset_ - axis_.Extent(item)};
}

CDragListContainer::CDragListContainer(CView* parent) : CScrollingContainer(parent, DragAxis::kBoth) {
  const auto layout = MakeRef<CDragListLayout>();
  layout_ = layout.get();
  GetListView()->SetLayout(layout);
  GetListView()->AddChangeDelegate(kChangeLaidOut, [this] { FitViews(); });
}

void CDragListContainer::ApplyProperties(LayoutProperties properties) {
  CScrollingContainer::ApplyProperties(properties);
  layout_->SetMetrics(style);
  layout_->Apply(GetListView());
  FitViews();
}

void CDragListContainer::FitViews() {
  const Axis along = layout_->GetAxis();
  const Axis across = along.IsVertical() ? kHorizontalAxis : kVerticalAxis;
  const int length = along.Extent(GetView()) - 2 * (along.IsVertical() ? innerMarginY : innerMarginX);
  // The list view takes the full length of its content, while the inner view and the viewport keep
  // the visible length; the difference is what can be scrolled.
  for (CView* view : {GetInnerView(), GetViewport(), GetListView()}) {
    across.SetExtent(view, across.Extent(GetView()) + style.crossExtra);
    along.SetExtent(view, view == GetListView() ? layout_->GetContentExtent() : length);
  }
}

void CDragListContainer::SetBoundData(GuiValue ids) {
  CScrollingContainer::SetBoundData(std::move(ids));
  const std::vector<uint16_t>& bound = GetBoundData().Ids();
  const auto items = layout_->GetItems();
  // Ids go to items by position. If the counts differ, surplus ids are ignored and surplus items
  // keep the id they had.
  for (size_t i = 0; i < std::min(bound.size(), items.size()); ++i) items[i]->SetId(bound[i]);
}

void CDragListContainer::ResetScroll() {
  HoldStill();
  layout_->Drop(GetListView());
  GetListView()->SetPosition(0, 0);
}

void CDragListContainer::OnPointerUp(const PointerEvent&) {
  if (layout_->GetItems().empty()) return;
  layout_->Drop(GetListView());
  // Drop comes first, since both the focus chain and the reported ids are read from the item order
  // that it leaves.
  FocusChainReorder(layout_->GetItems());

  std::vector<uint16_t> ids;
  for (const CView* item : layout_->GetItems()) ids.push_back(static_cast<uint16_t>(item->GetId()));
  if (IsBound()) FireEvent(CTRL_EVENT_ACTIVATE, std::move(ids));
}

bool CDragListContainer::OnKeyAction(KeyAction action) {
  if (action == KEY_ACTION_HOME) return FocusChainStart(layout_->GetAxis());
  if (action == KEY_ACTION_END) return FocusChainEnd(layout_->GetAxis());
  const auto direction = ArrowDirection(action);
  if (direction) Step(*direction);
  return direction.has_value();
}

void CDragListContainer::Step(FocusDirection direction) {
  CView* next = FindNeighbour(direction);
  if (!next) return PassUp(direction == FocusDirection::kForward ? NOTIFY_KEY_DOWN : NOTIFY_KEY_UP);
  const Axis axis = layout_->GetAxis();
  Reveal(next, axis, EdgeAhead(direction), axis.Scale(style.spacing));
  Focus(next);
}

void CDragListContainer::OnNotify(Notification code) {
  if (code == NOTIFY_FOCUS_OUT) return;
  if (code == NOTIFY_FOCUS_IN) {
    RecordFocusPath();
    GetView()->UpdateSelection();
    return;
  }
  const KeyAction key = KeyOfCommand(code);
  const bool sideways = key == KEY_ACTION_LEFT || key == KEY_ACTION_RIGHT;
  // Any key but left and right counts as vertical here. In a column, down gives false != true and
  // is handled; in a row it gives false != false and is passed up.
  const bool alongAxis =
      key != KEY_ACTION_NONE && key != KEY_ACTION_TAB && sideways != layout_->GetAxis().IsVertical();
  if (alongAxis) {
    OnKeyAction(key);
  } else {
    PassUp(code);
  }
}

}  // namespace zentor
