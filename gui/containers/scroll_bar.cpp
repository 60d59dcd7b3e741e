#include "gui/containers/scroll_bar.h"

#include <algorithm>

#include "gui/canvas.h"
#include "gui/key_commands.h"
#include "gui/view.h"

namespace zentor {
namespace {

constexpr int kThumbInset = 10;  // from the viewport's right edge to the thumb's left one
constexpr int kThumbWidth = 3;
constexpr int kFallbackThumbLength = 10;
constexpr Argb kThumbColor = 0xFFFFFFFF;

}  // namespace

CScrollBar::CScrollBar(CView* parent, DragAxis axis) : CEventHandler(parent), scroller_(axis) {
  GetView()->SetClipChildren(true);
  GetView()->SetHitTestable(true);
  GetView()->SetHasContent(true);
}

void CScrollBar::SetTarget(CView* content) {
  scroller_.mover.target = content;
  UpdateBounds();
  content->AddChangeDelegate(kChangeY | kChangeSize, [this] { OnTargetChanged(); });
}

void CScrollBar::UpdateBounds() {
  const CView* target = GetTarget();
  if (!target) return;
  scroller_.mover.rangeX = {.min = GetView()->GetWidth() - target->GetWidth(), .max = 0};
  scroller_.mover.rangeY = {.min = GetView()->GetHeight() - target->GetHeight(), .max = 0};
}

void CScrollBar::OnTargetChanged() {
  CView* target = GetTarget();
  UpdateBounds();
  // Content that has shrunk would otherwise stay scrolled out of sight.
  if (target->GetHeight() < targetHeight_) target->SetY(scroller_.mover.rangeY.Clamp(target->GetY()));
  targetHeight_ = target->GetHeight();
  if (GetThumb() != paintedThumb_) GetView()->RequestRedraw();
}

GuiRect CScrollBar::GetThumb() const {
  const CView* target = GetTarget();
  if (!target || scroller_.mover.axisMode != DragAxis::kY) return {};
  const int64_t visible = GetView()->GetHeight();
  const int64_t content = target->GetHeight();
  if (visible <= 0 || content <= visible) return {};

  int64_t length = visible - (content - visible) * visible / content;
  if (length == 0) length = kFallbackThumbLength;
  const int64_t top = std::min(-(target->GetY() * visible / content), visible - length);
  return GuiRect::At(GetView()->GetWidth() - kThumbInset, static_cast<int>(top), kThumbWidth,
                     static_cast<int>(length));
}

void CScrollBar::Paint(SkCanvas& canvas) {
  paintedThumb_ = GetThumb();
  if (paintedThumb_.IsEmpty()) return;
  SkPaint paint;
  paint.setColor(kThumbColor);
  canvas.drawRect(ToSkRect(paintedThumb_), paint);
}

void CScrollBar::OnPointerDown(const PointerEvent& event) {
  // A press that has bubbled up is still relative to the view that was hit.
  const CView* pressed = event.hit ? event.hit : GetView();
  const int x = event.x + GetView()->DistanceX(pressed);
  const int y = event.y + GetView()->DistanceY(pressed);
  // For a press the thumb's left and top edges lie outside it, the other two inside.
  scroller_.mover.scaledDrag = GetThumb().Moved(1, 1).Contains(x, y);
  scroller_.BeginDrag();
}

void CScrollBar::OnPointerUp(const PointerEvent& event) {
  // A dragged item keeps its press to itself, but passes its release on.
  if (scroller_.mover.IsActive()) scroller_.Release();
  CEventHandler::OnPointerUp(event);
}

void CScrollBar::OnNotify(Notification code) {
  const bool concernsOwner = KeyOfCommand(code) != KEY_ACTION_NONE || code == NOTIFY_RESTORE_ORDER ||
                             code == NOTIFY_SCROLL_TO_FOCUS || code == NOTIFY_FOCUS_IN ||
                             code == NOTIFY_FOCUS_OUT;
  if (concernsOwner) GetView()->NotifyAncestors(code);
}

}  // namespace zentor
