#include "gui/widget.h"

#include "gui/canvas.h"

namespace zentor {
namespace {

constexpr int kShadowClearance = 2;  // between the shadow's blur and the edge of the view

void DrawFrameShape(SkCanvas& canvas, const SkRect& frame, int radius, const SkPaint& paint) {
  if (radius > 0) {
    canvas.drawRoundRect(frame, radius, radius, paint);
  } else {
    canvas.drawRect(frame, paint);
  }
}

SkPaint FramePaint(Argb color) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(color);
  return paint;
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
  const SkRect frame = ToSkRect(GuiRect::At(0, 0, view->GetWidth(), view->GetHeight()).Grown(-frameInset));
  if (frame.isEmpty()) return;
  if (view->GetDrawShadow() && frameInset > kShadowClearance) {
    SkPaint paint = FramePaint(shadowColor);
    SetBlur(paint, frameInset - kShadowClearance, kOuter_SkBlurStyle);
    DrawFrameShape(canvas, frame, cornerRadius, paint);
  }
  if (view->GetDrawBorder()) {
    SkPaint paint = FramePaint(borderColor);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(1);
    DrawFrameShape(canvas, frame, cornerRadius, paint);
  }
  if (view->GetDrawFrameFill()) DrawFrameShape(canvas, frame, cornerRadius, FramePaint(fillColor));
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
