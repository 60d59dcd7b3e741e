#include "gui/weak_view.h"

#include "gui/view.h"

namespace zentor {

void WeakView::Reset(CView* view) {
  if (view && view->IsRemoved()) view = nullptr;
  if (view == view_) return;
  if (view_) {
    (previous_ ? previous_->next_ : view_->weakPointers_) = next_;
    if (next_) next_->previous_ = previous_;
  }
  view_ = view;
  previous_ = nullptr;
  next_ = view ? view->weakPointers_ : nullptr;
  if (next_) next_->previous_ = this;
  if (view) view->weakPointers_ = this;
}

}  // namespace zentor
