#include "gui/widget.h"

#include <utility>

#include <SkRRect.h>

#include "gui/canvas.h"

namespace zentor {
namespace {

constexpr int kShadowClearance = 2;  // between the shadow's blur and the edge of the view

SkPaint FramePaint(Argb color) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(color);
  return paint;
}

// Outside the frame only. The library's outer blur would do that, but it fills the middle of a rounded one.
void DrawShadow(SkCanvas& canvas, const SkRRect& frame, Argb color, int radius) {
  const SkAutoCanvasRestore restore(&canvas, true);
  canvas.clipRRect(frame, SkRegion::kDifference_Op, true);
  SkPaint paint = FramePaint(color);
  SetBlur(paint, radius, kNormal_SkBlurStyle);
  canvas.drawRRect(frame, paint);
}

}  // namespace

// The layout of the parent is told last, as it may set up the drag helpers or size the view.
CWidget::CWidget(CView* parent) {
  CView* view = parent->CreateChild();
  view->SetHandler(this);
  view->SetHasContent(true);
  dragMover.target = view;
  dragResizer.target = view;
  dragScroller.mover.target = view;
  innerView_ = view->CreateChild();
  innerView_->SetClipChildren(true);
  innerView_->SetPosition(innerMarginX, innerMarginY);
  parent->NotifyLayoutChildAdded(view);
}

void CWidget::Paint(SkCanvas& canvas) {
  const CView* view = GetView();
  const GuiRect bounds = GuiRect::At(0, 0, view->GetWidth(), view->GetHeight()).Grown(-frameInset);
  if (bounds.IsEmpty()) return;
  const SkRRect frame = SkRRect::MakeRectXY(ToSkRect(bounds), cornerRadius, cornerRadius);
  if (view->GetDrawShadow() && frameInset > kShadowClearance)
    DrawShadow(canvas, frame, shadowColor, frameInset - kShadowClearance);
  if (view->GetDrawBorder()) {
    SkPaint paint = FramePaint(borderColor);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(1);
    canvas.drawRRect(frame, paint);
  }
  if (view->GetDrawFrameFill()) canvas.drawRRect(frame, FramePaint(fillColor));
}

void CWidget::OnPointerDown(const PointerEvent& event) {
  if (useDragMover) {
    GetView()->BringToFront();
    dragMover.Begin();
  } else if (useDragResizer) {
    dragResizer.Begin();
  } else if (useDragScroller) {
    dragScroller.BeginDrag();
  } else {
    CEventHandler::OnPointerDown(event);
  }
}

void CWidget::OnPointerUp(const PointerEvent& event) {
  if (useDragMover) {
    dragMover.End();
    CEventHandler::OnPointerUp(event);  // the container takes the drop
  } else if (useDragResizer) {
    dragResizer.End();
  } else if (useDragScroller) {
    dragScroller.Release();
  } else {
    CEventHandler::OnPointerUp(event);
  }
}

void CWidget::OnWidthChanged() { innerView_->SetWidth(GetView()->GetWidth() - 2 * innerMarginX); }
void CWidget::OnHeightChanged() { innerView_->SetHeight(GetView()->GetHeight() - 2 * innerMarginY); }

void CWidget::SetBorderColor(Argb color) {
  if (std::exchange(borderColor, color) != color) GetView()->RequestRedraw();
}

void CWidget::SetFillColor(Argb color) {
  if (std::exchange(fillColor, color) != color) GetView()->RequestRedraw();
}

}  // namespace zentor
