// The base of the layouts that place children in the order in which they were added. A child keeps
// its place while it is brought to the front, as a row is for its open drop-down.
#pragma once

#include <vector>

#include "gui/layout.h"

namespace zentor {

class COrderedLayout : public CLayout {
 public:
  void ChildAdded(CView* view, CView* child) override;
  void ChildRemoved(CView* view, CView* child) override;
  void ApplyOrder(CView* view) override;

 protected:
  // Children that the layout was never told of come first.
  std::vector<CView*> ChildrenInOrder(const CView* view) const;

  static void Place(CView* child, int x, int y);

 private:
  std::vector<CView*> order_;
};

}  // namespace zentor
