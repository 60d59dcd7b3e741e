#include "gui/containers/scrolling_container.h"

#include "gui/containers/scroll_bar.h"

namespace zentor {

CScrollingContainer::CScrollingContainer(CView* parent, DragAxis dragAxis)
    : CContainer(parent),
      scrollBar_(Create<CScrollBar>(GetInnerView(), dragAxis)),
      listView_(scrollBar_->GetView()->CreateChild()) {
  scrollBar_->SetTarget(listView_);
}

CView* CScrollingContainer::GetViewport() const { return scrollBar_->GetView(); }

bool CScrollingContainer::SticksOut(const CView* item, Axis axis, ScrollEdge edge) const {
  if (!item || !item->IsInside(listView_)) return false;
  return edge == ScrollEdge::kLeading ? axis.ScreenStart(item) < axis.ScreenStart(GetInnerView())
                                      : axis.ScreenEnd(item) > axis.ScreenEnd(GetInnerView());
}

void CScrollingContainer::ScrollTo(const CView* item, Axis axis, ScrollEdge edge, int margin) {
  scrollBar_->StopFling();
  ScrollChildIntoView(listView_, item, GetInnerView(), margin, axis.ForScrolling(), edge);
}

void CScrollingContainer::Reveal(const CView* item, Axis axis, ScrollEdge edge, int margin) {
  if (SticksOut(item, axis, edge)) ScrollTo(item, axis, edge, margin);
}

void CScrollingContainer::HoldStill() {
  scrollBar_->StopFling();
  StopScrolling();
}

bool CScrollingContainer::FocusChainStart(Axis axis) {
  if (!Focus(FocusChainFind(FocusQuery::kFirstEnabled))) return false;
  Reveal(listView_->GetFirstChild(), axis, ScrollEdge::kLeading, ScaleX(style.spacing));
  return true;
}

bool CScrollingContainer::FocusChainEnd(Axis axis) {
  const WeakView last = FocusChainFind(FocusQuery::kLastEnabled);
  if (!Focus(last)) return false;
  Reveal(last, axis, ScrollEdge::kTrailing, ScaleX(style.spacing));
  return true;
}

}  // namespace zentor
