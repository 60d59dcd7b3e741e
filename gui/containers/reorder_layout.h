// The base of the layouts whose items the user reorders by dragging. The dragged item changes places
// with each neighbour whose middle it passes, and drops into the slot that is left free.
#pragma once

#include <span>
#include <vector>

#include "gui/containers/axis.h"
#include "gui/layout.h"

namespace zentor {

class CReorderLayout : public CLayout {
 public:
  void ChildAdded(CView* view, CView* child) override;
  void ChildRemoved(CView* view, CView* child) override;

  // Ends a drag, if there is one, and relinks the view's children in their new order.
  void Drop(CView* view);

  // In the order in which they are laid out.
  std::span<CView* const> GetItems() const { return items_; }

 protected:
  // The direction in which items change places.
  virtual Axis GetAxis() const = 0;
  // Whether the items wrap into rows; they change places only within one.
  virtual bool HasRows() const { return false; }

  // For Arrange: gives an item its slot. The dragged one stays under the pointer.
  void PlaceInSlot(CView* item, int x, int y);

 private:
  void FollowDrag(CView* view);
  bool SwapWithPassedNeighbour(int step);

  std::vector<CView*> items_;
  WeakView dragged_;
  int draggedSlotY_ = 0;
};

}  // namespace zentor
