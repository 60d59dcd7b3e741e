/*
 * Switches the drag mover of a view's widget on or off, and gives layouts access to it. A view
 * without a widget is left without a mover, and counts as not being dragged.
 */
#include "gui/containers/draggable.h"

#include "gui/widget.h"

namespace zentor {
namespace {

CWidget* WidgetOf(const CView* view) { return view->GetHandler() ? view->GetHandler()->AsWidget() : nullptr; }

}  // namespace

void SetDraggable(CView* child, bool draggable) {
  child->SetHitTestable(draggable);
  child->SetNoParentRelayout(draggable);
  CWidget* widget = WidgetOf(child);
  if (!widget) return;
  // Switching either way also clears the axis and ranges, so a layout must set its limits after
  // this call.
  widget->useDragMover = draggable;
  widget->dragMover.axisMode = DragAxis::kBoth;
  widget->dragMover.rangeX = {};
  widget->dragMover.rangeY = {};
  if (widget->useDragResizer || widget->useDragScroller) child->SetHitTestable(true);
}

CDragMover* GetDragMover(const CView* child) {
  CWidget* widget = WidgetOf(child);
  return widget ? &widget->dragMover : nullptr;
}

bool IsBeingDragged(const CView* child) {
  const CDragMover* mover = GetDragMover(child);
  return mover && mover->IsActive();
}

}  // namespace zentor
