/*
 * Places items in wrapping rows, confines their drags to the area within the margins, and rebuilds
 * the focus order after a drop. ApplyProperties hands the scaled metrics to the layout before
 * Apply uses them. Keys and commands share one path: OnNotify turns a command into a key action
 * and leaves to the base class what OnKeyAction does not handle.
 */
#include "gui/containers/flow_container.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/containers/draggable.h"

namespace zentor {

void CFlowLayout::SetMetrics(const ControlStyle& style) {
  leftMargin_ = ScaleX(style.marginX);
  topMargin_ = ScaleY(style.marginY);
  columnGap_ = ScaleX(style.spacingX);
  rowGap_ = ScaleY(style.spacingY);
}

void CFlowLayout::Arrange(CView* view) {
  int x = leftMargin_;
  int y = topMargin_;
  int rowHeight = 0;
  for (CView* item : GetItems()) {
    if (!item->GetVisible()) continue;
    // The gap to the right of an item must fit as well. With a width of 300 and margin and gap of
    // 10, items of 90 go to x = 10 and 110; a third at 210 would need 310, so it wraps.
    if (view->GetWidth() < x + item->GetWidth() + columnGap_) {
      x = leftMargin_;
      // The finished row's height is added and reset in one step, so the next row is measured from
      // its own items only.
      y += std::exchange(rowHeight, 0) + rowGap_;
    }
    PlaceInSlot(item, x, y);
    KeepDragInsideMargins(view, item);
    rowHeight = std::max(rowHeight, item->GetHeight());
    x += item->GetWidth() + columnGap_;
  }
}

void CFlowLayout::KeepDragInsideMargins(const CView* view, const CView* item) const {
  CDragMover* mover = GetDragMover(item);
  if (!mover) return;
  mover->rangeX = {.min = leftMargin_, .max = view->GetWidth() - leftMargin_ - item->GetWidth()};
  mover->rangeY = {.min = topMargin_, .max = view->GetHeight() - topMargin_ - item->GetHeight()};
}

CFlowContainer::CFlowContainer(CView* parent) : CBodyContainer(parent) {
  const auto layout = MakeRef<CFlowLayout>();
  layout_ = layout.get();
  GetBody()->SetLayout(layout);
}

void CFlowContainer::ApplyProperties(LayoutProperties properties) {
  CBodyContainer::ApplyProperties(properties);
  layout_->SetMetrics(style);
  layout_->Apply(GetBody());
}

void CFlowContainer::OnPointerUp(const PointerEvent&) {
  layout_->Drop(GetBody());
  std::vector<CView*> leftToRight;
  for (CView* item : layout_->GetItems()) {
    if (!item->GetVisible()) continue;
    const auto isLeftOf = [](const CView* a, const CView* b) { return a->GetX() < b->GetX(); };
    // Items are sorted by x alone, whatever their row. upper_bound inserts after equal values, so
    // items with the same x keep their layout order.
    leftToRight.insert(std::upper_bound(leftToRight.begin(), leftToRight.end(), item, isLeftOf), item);
  }
  FocusChainReorder(leftToRight);
}

bool CFlowContainer::OnKeyAction(KeyAction action) {
  if (const auto direction = ArrowDirection(action)) {
    // The result of Focus is handed back, so a move that it reports as failed goes on to the base
    // class in OnNotify.
    return Focus(
        FocusChainFind(direction == FocusDirection::kForward ? FocusQuery::kNext : FocusQuery::kPrevious));
  }
  if (action == KEY_ACTION_END) return Focus(FocusChainFind(FocusQuery::kLastEnabled));
  if (action != KEY_ACTION_HOME) return false;
  CGuiApplication::GetInstance().FocusFirst();
  return true;
}

// Controls turn their arrow keys into commands, so that is the form in which most keys arrive here.
void CFlowContainer::OnNotify(Notification code) {
  if (!OnKeyAction(KeyOfCommand(code))) CBodyContainer::OnNotify(code);
}

}  // namespace zentor
