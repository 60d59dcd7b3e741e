// A scrolling viewport. It clips one content view, the target, which the user drags or flings; a vertical
// one also paints a thumb. Scrolling by key is left to the control that owns it.
#pragma once

#include "gui/drag.h"
#include "gui/event_handler.h"
#include "gui/geometry.h"

namespace zentor {

class CScrollBar final : public CEventHandler {
 public:
  // Only DragAxis::kY has a thumb.
  CScrollBar(CView* parent, DragAxis axis);

  // `content` is a child of this view, for the scroll bar's life.
  void SetTarget(CView* content);
  void UpdateBounds();
  // For one who is about to move the target himself.
  void StopFling() { scroller_.StopFling(); }

  // In the viewport's coordinates; empty when there is none.
  GuiRect GetThumb() const;

  void Paint(SkCanvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateBounds(); }
  void OnHeightChanged() override { UpdateBounds(); }
  void OnNotify(Notification code) override;

 private:
  CView* GetTarget() const { return scroller_.mover.target; }
  void OnTargetChanged();

  CDragScroller scroller_;
  int targetHeight_ = 0;
  GuiRect paintedThumb_;
};

}  // namespace zentor
