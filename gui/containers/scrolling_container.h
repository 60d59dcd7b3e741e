// The base of the containers whose items live on a list view inside a scrolling viewport, and which
// keep the focused item in sight.
#pragma once

#include "gui/containers/axis.h"
#include "gui/containers/container.h"

namespace zentor {

class CScrollBar;

class CScrollingContainer : public CContainer {
 public:
  CView* GetContentView() override { return listView_; }

 protected:
  CScrollingContainer(CView* parent, DragAxis dragAxis);

  CView* GetListView() const { return listView_; }
  CView* GetViewport() const;

  // Whether `item` is on the list and that edge of it lies outside the visible area.
  bool SticksOut(const CView* item, Axis axis, ScrollEdge edge) const;
  // Scrolls that edge of `item` to `margin` inside the visible area's: always, or when it sticks out.
  void ScrollTo(const CView* item, Axis axis, ScrollEdge edge, int margin);
  void Reveal(const CView* item, Axis axis, ScrollEdge edge, int margin);
  // Ends any movement of the list, for one who is about to move it himself.
  void HoldStill();

  // Home and End: the first or last view of the whole focus chain. False when there is none.
  bool FocusChainStart(Axis axis);
  bool FocusChainEnd(Axis axis);

  static ScrollEdge EdgeAhead(FocusDirection direction) {
    return direction == FocusDirection::kForward ? ScrollEdge::kTrailing : ScrollEdge::kLeading;
  }

 private:
  CScrollBar* scrollBar_;
  CView* listView_;
};

}  // namespace zentor
