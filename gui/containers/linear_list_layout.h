// Stacks a view's children in one column or one row. Hidden children, and those that position
// themselves (NoParentRelayout), take no room.
#pragma once

#include "gui/containers/axis.h"
#include "gui/containers/ordered_layout.h"

namespace zentor {

class CLinearListLayout final : public COrderedLayout {
 public:
  explicit CLinearListLayout(Axis axis = kVerticalAxis) : axis_(axis) {}

  // These take effect with the next Apply.
  void SetAxis(Axis axis) { axis_ = axis; }
  void SetStartOffset(int pixels) { startOffset_ = pixels; }
  void SetSpacing(int pixels) { spacing_ = pixels; }

 private:
  void Arrange(CView* view) override;

  Axis axis_;
  int startOffset_ = 0;
  int spacing_ = 0;
};

}  // namespace zentor
