// The base of the objects that place a view's children; attached with CView::SetLayout.
#pragma once

#include "base/ref.h"

namespace zentor {

class CView;

class CLayout : public RefCounted {
 public:
  // Runs Arrange. Each child that it moves asks for another layout; those requests are served
  // when it has finished, not recursively, which a long list would pay for in stack.
  void Apply(CView* view);

  // Called while the child's handler is still being constructed: AsWidget() answers, AsControl() not yet.
  virtual void ChildAdded(CView* view, CView* /*child*/) { Apply(view); }
  // The child is unlinked but still alive, and its change delegates are gone.
  virtual void ChildRemoved(CView* view, CView* /*child*/) { Apply(view); }
  // Puts the children back in the order in which they were added, if the layout keeps it.
  virtual void ApplyOrder(CView*) {}

 protected:
  friend class CView;
  virtual void Arrange(CView* view) = 0;
};

}  // namespace zentor
