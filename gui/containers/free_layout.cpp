/*
 * Places children one at a time, each at the first spot that overlaps no obstacle, and then
 * measures the height they take up. Every placed child becomes an obstacle for those after it, so
 * the order of the walk decides who gets which place. Each search begins at the corner again,
 * which lets a small child fill a gap that a larger one left.
 */
#include "gui/containers/free_layout.h"

#include <algorithm>
#include <vector>

#include "gui/control.h"
#include "gui/design_space.h"

namespace zentor {
namespace {

// The gaps when placing from the bottom-right corner.
constexpr int kCornerMargin = 10;
constexpr int kCornerSpacing = 15;

GuiRect AreaInParent(const CView* child) {
  return GuiRect::At(child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight());
}

}  // namespace

void CFreeLayout::SetMetrics(const ControlStyle& style) {
  marginX_ = ScaleX(style.marginX);
  marginY_ = ScaleY(style.marginY);
  spacingX_ = ScaleX(style.spacingX);
  spacingY_ = ScaleY(style.spacingY);
}

void CFreeLayout::Arrange(CView* view) {
  const std::vector<CView*> children = ChildrenInOrder(view);
  std::vector<CView*> walk = children;
  if (fromBottomRight_) std::reverse(walk.begin(), walk.end());

  // Children that position themselves are collected before any other is placed, so that even one
  // late in the order is avoided.
  std::vector<GuiRect> obstacles;
  for (const CView* child : walk) {
    if (child->GetNoParentRelayout()) obstacles.push_back(AreaInParent(child));
  }
  for (CView* child : walk) {
    if (child->GetNoParentRelayout()) continue;
    const GuiRect place = FindPlace(view, child, obstacles);
    Place(child, place.left, place.top);
    obstacles.push_back(place);
  }
  contentHeight_ = MeasureContent(children);
}

GuiRect CFreeLayout::FindPlace(const CView* view, const CView* child,
                               std::span<const GuiRect> obstacles) const {
  const int width = child->GetWidth();
  const int height = child->GetHeight();
  int x = fromBottomRight_ ? view->GetWidth() - width - kCornerMargin : marginX_;
  int y = fromBottomRight_ ? view->GetHeight() - height : marginY_;
  // With a width of 300, and margins and spacings of 10, children of 130 by 40 go to x = 10 and
  // 150. A third is pushed on to 290, where it would end at 420, so it starts a new row at x = 10,
  // y = 60. The width is tested only after a collision, so a child wider than the view still gets
  // a place.
  for (;;) {
    const GuiRect place = GuiRect::At(x, y, width, height);
    const auto obstacle = std::find_if(obstacles.begin(), obstacles.end(),
                                       [&](const GuiRect& other) { return place.Overlaps(other); });
    if (obstacle == obstacles.end()) return place;

    // A negative spacing would never get past the obstacle.
    x = fromBottomRight_ ? obstacle->left - width - kCornerSpacing : obstacle->right + std::max(spacingX_, 0);
    const bool rowIsFull = fromBottomRight_ ? x < 0 : x + width > view->GetWidth();
    if (rowIsFull) {
      x = marginX_;
      y = obstacle->bottom + std::max(spacingY_, 0);
    }
  }
}

int CFreeLayout::MeasureContent(std::span<CView* const> children) const {
  // Counting ends at the first hidden child, so a hidden first child makes the height 0 whatever
  // follows it.
  if (children.empty() || !children.front()->GetVisible()) return 0;
  int top = children.front()->GetY();
  int bottom = 0;
  for (const CView* child : children) {
    if (!child->GetVisible()) break;
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  // Children from y = 10 to 110 with a margin of 10 give 120. Children without any height give 0,
  // without margins.
  return bottom == top ? 0 : bottom - top + 2 * marginY_;
}

}  // namespace zentor
