/*
 * Corrects a point while it is dragged. A change of position reaches the delegate set in
 * ChildAdded, which notes the dragged child, runs Constrain on it and moves the tooltip. Constrain
 * limits the temperature against the two neighbours, then the duty, and pushes visible neighbours
 * along where the duty would fall. EndDrag must follow the release, to forget the point and hide
 * the tooltip.
 */
#include "gui/containers/fan_curve_layout.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "data/string_ids.h"
#include "gui/containers/axis.h"
#include "gui/containers/draggable.h"
#include "gui/main_window.h"
#include "gui/screen_manager.h"
#include "gui/text_button.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr int kMinimumDegreesApart = 5;

// The tooltip hangs below the pointer, and only where this much of the window is left.
constexpr int kTooltipOffsetY = 32;
constexpr int kTooltipWidth = 140;
constexpr int kTooltipHeight = 25;
constexpr int kTooltipRoomX = 115;
constexpr int kTooltipRoomY = kTooltipOffsetY + kTooltipHeight;

double GraphWidth() { return ScaleX(kFanGraphWidth); }
double GraphHeight() { return ScaleY(kFanGraphHeight); }

// Positions and values convert through the scaled graph size. At a scale of 1 the width is 495, so
// x = 198 is 40 degrees and 40 degrees is x = 198 again. Duty grows upwards while y grows
// downwards: y = 123 of 246 is 50 %.
int TemperatureAt(int x) { return static_cast<int>(std::lround(x * 100 / GraphWidth())); }
int XOfTemperature(int degrees) { return static_cast<int>(std::lround(degrees * GraphWidth() / 100)); }
int DutyAt(int y) { return static_cast<int>(std::lround((GraphHeight() - y) * 100 / GraphHeight())); }

int TemperatureOf(const CView* point) { return TemperatureAt(point->GetX()); }

// Whether less than a degree lies between the right edge of one point and the next point.
bool Crowds(const CView* left, const CView* right) {
  // With the left point's right edge at 40 degrees, a next point at 41 is far enough away and one
  // at 40 is not.
  return TemperatureAt(left->GetX() + left->GetWidth()) + 1 > TemperatureOf(right);
}

void UpdateTooltip(const CView* point) {
  const CMainWindow& window = CMainWindow::GetInstance();
  const CView* pointer = CScreenManager::GetInstance().pointerView;
  CTextButton* tooltip = window.GetTooltip();
  if (!pointer || !tooltip) return;
  const int x = pointer->GetScreenX();
  const int y = pointer->GetScreenY();
  if (x + kTooltipRoomX >= window.GetWidth() || y + kTooltipRoomY >= window.GetHeight()) return;

  CView* view = tooltip->GetView();
  view->SetPosition(x, y + kTooltipOffsetY);
  view->SetSize(ScaleX(kTooltipWidth), kTooltipHeight);
  view->SetVisible(true);
  view->BringToFront();
  tooltip->SetLabelText(
      Format(GetHiiString(StringId::kFanPointTooltip), TemperatureOf(point), DutyAt(point->GetY())));
}

void HideTooltip() {
  CView* view = CScreenManager::GetInstance().tooltipView;
  if (!view) return;
  view->SetVisible(false);
  view->SendToBack();
}

}  // namespace

void CFanCurveLayout::ChildAdded(CView* view, CView* child) {
  SetDraggable(child, true);
  // The order of adding is the order of the curve from left to right; the neighbour rules rely on
  // it.
  points_.push_back(child);
  child->AddChangeDelegate(kChangeX | kChangeY, [this, view, child] {
    // Only a drag is constrained. Positions set by code, and neighbours pushed by ConstrainPointY,
    // just cause a redraw. A correction made by Constrain changes the child too, so this can be
    // entered again from within it.
    if (dragEnabled && IsBeingDragged(child)) {
      dragged_ = child;
      Constrain(view);
      UpdateTooltip(child);
    }
    if (CView* graph = view->GetHandlerAncestor()) graph->RequestRedraw();
  });
  child->SetVisible(false);
}

void CFanCurveLayout::ChildRemoved(CView*, CView* child) {
  SetDraggable(child, false);
  std::erase(points_, child);
  // Constrain looks the dragged point up in points_, so it must not outlive its entry there.
  if (dragged_ == child) dragged_ = nullptr;
}

void CFanCurveLayout::EndDrag(CView* view) {
  if (dragged_) Constrain(view);
  dragged_ = nullptr;
  HideTooltip();
}

void CFanCurveLayout::Constrain(const CView* view) {
  const size_t index = std::find(points_.begin(), points_.end(), dragged_.get()) - points_.begin();
  // Only inner points have a neighbour on both sides; the outer two are limited in duty alone.
  if (index > 0 && index + 1 < points_.size()) ConstrainPointX(index);
  ConstrainPointY(view, index);
}

// The outer two points are only limits: an inner one may stand right on them.
void CFanCurveLayout::ConstrainPointX(size_t index) {
  CView* point = points_[index];
  const CView* before = points_[index - 1];
  const CView* after = points_[index + 1];
  const bool afterFirst = before == points_.front();
  const bool beforeLast = after == points_.back();

  const bool tooLow = afterFirst ? point->GetX() < before->GetX() : Crowds(before, point);
  const bool tooHigh = beforeLast ? point->GetX() > after->GetX() : Crowds(point, after);
  if (!tooLow && !tooHigh) return;

  // Between inner neighbours at 30 and 60 degrees, a point that comes too close is put at 35 or
  // 55. With neighbours at 40 and 46, lowest is 45 and highest is 41, so it goes to the middle,
  // 43.
  const int lowest = TemperatureOf(before) + (afterFirst ? 0 : kMinimumDegreesApart);
  const int highest = TemperatureOf(after) - (beforeLast ? 0 : kMinimumDegreesApart);
  int degrees = tooLow ? lowest : highest;
  // Between neighbours that are too close for both rules, each would undo the other without end.
  if (lowest > highest) degrees = (TemperatureOf(before) + TemperatureOf(after)) / 2;
  kHorizontalAxis.SetPosition(point, XOfTemperature(degrees));
}

// Hidden outer points limit the duty; visible points are pushed along.
void CFanCurveLayout::ConstrainPointY(const CView* view, size_t index) {
  CView* point = points_[index];
  // The lower bound is applied last, so a view that is shorter than the point gives 0 and not a
  // negative position.
  int y = std::max(std::min(point->GetY(), view->GetHeight() - point->GetHeight()), 0);
  // A smaller y is a higher duty. These two lines keep the duty from going below that of a hidden
  // first point or above that of a hidden last one.
  if (point != points_.front() && !points_.front()->GetVisible()) y = std::min(y, points_.front()->GetY());
  if (point != points_.back() && !points_.back()->GetVisible()) y = std::max(y, points_.back()->GetY());
  kVerticalAxis.SetPosition(point, y);

  // Dragging to y = 120 moves a left neighbour at 100 down to 120 and a right neighbour at 150 up
  // to 120. Each loop ends at the first point that already fits, since the points beyond it are in
  // order, or at a hidden one.
  for (size_t i = index; i-- > 0 && points_[i]->GetVisible() && points_[i]->GetY() < y;) points_[i]->SetY(y);
  for (size_t i = index + 1; i < points_.size() && points_[i]->GetVisible() && points_[i]->GetY() > y; ++i) {
    points_[i]->SetY(y);
  }
}

}  // namespace zentor
