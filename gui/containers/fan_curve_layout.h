// Holds the five points of a fan curve while the user drags one: temperatures stay in order and apart,
// the duty never falls from left to right, and a tooltip follows the pointer.
#pragma once

#include <span>
#include <vector>

#include "gui/layout.h"
#include "gui/weak_view.h"

namespace zentor {

// The extent of 100 degrees and of 100 % duty, in design-space units.
inline constexpr int kFanGraphWidth = 495;
inline constexpr int kFanGraphHeight = 246;

class CFanCurveLayout final : public CLayout {
 public:
  void ChildAdded(CView* view, CView* child) override;
  void ChildRemoved(CView* view, CView* child) override;

  // Holds the dragged point to the rules a last time, and takes the tooltip away.
  void EndDrag(CView* view);

  // In the order in which they were added.
  std::span<CView* const> GetPoints() const { return points_; }

  bool dragEnabled = true;

 private:
  void Arrange(CView*) override {}
  void Constrain(const CView* view);
  void ConstrainPointX(size_t index);
  void ConstrainPointY(const CView* view, size_t index);

  std::vector<CView*> points_;
  WeakView dragged_;
};

}  // namespace zentor
