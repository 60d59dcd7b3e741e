// A view's geometry along one axis, so that rows and columns can share their code.
#pragma once

#include "gui/control.h"
#include "gui/design_space.h"

namespace zentor {

// The values of GUI_PROP_ORIENTATION.
enum class Orientation { kVertical = 0, kHorizontal = 1 };

class Axis {
 public:
  constexpr explicit Axis(Orientation orientation) : vertical_(orientation == Orientation::kVertical) {}

  bool IsVertical() const { return vertical_; }
  ScrollAxis ForScrolling() const { return vertical_ ? ScrollAxis::kY : ScrollAxis::kX; }

  int Position(const CView* view) const { return vertical_ ? view->GetY() : view->GetX(); }
  int Extent(const CView* view) const { return vertical_ ? view->GetHeight() : view->GetWidth(); }
  int ScreenStart(const CView* view) const { return vertical_ ? view->GetScreenY() : view->GetScreenX(); }
  int ScreenEnd(const CView* view) const { return ScreenStart(view) + Extent(view); }

  void SetPosition(CView* view, int position) const {
    if (position == Position(view)) return;
    vertical_ ? view->SetY(position) : view->SetX(position);
  }
  void SetExtent(CView* view, int extent) const {
    if (extent == Extent(view)) return;
    vertical_ ? view->SetHeight(extent) : view->SetWidth(extent);
  }

  // From design-space units to pixels.
  int Scale(int length) const { return vertical_ ? ScaleY(length) : ScaleX(length); }

 private:
  bool vertical_;
};

inline constexpr Axis kVerticalAxis(Orientation::kVertical);
inline constexpr Axis kHorizontalAxis(Orientation::kHorizontal);

// Vertical unless the layout properties ask for horizontal.
inline Axis AxisOf(const ControlStyle& style) {
  return style.orientation == static_cast<int>(Orientation::kHorizontal) ? kHorizontalAxis : kVerticalAxis;
}

}  // namespace zentor
