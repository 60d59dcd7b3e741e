// Stacks a tree node's label and, below it, its visible child nodes, all indented past the expand icon.
#pragma once

#include "gui/containers/ordered_layout.h"

namespace zentor {

struct ControlStyle;

// The room for the expand icon, which is also how far each level is indented.
inline constexpr int kTreeIconWidth = 20;

class CTreeNodeLayout final : public COrderedLayout {
 public:
  // The extra indent, top margin and spacing; they take effect with the next Apply.
  void SetMetrics(const ControlStyle& style);

  int GetContentHeight() const { return contentHeight_; }

 private:
  void Arrange(CView* view) override;

  int indent_ = 0;
  int topMargin_ = 0;
  int spacing_ = 0;
  int contentHeight_ = 0;
};

}  // namespace zentor
