// Where a view is and how large: moving, sizing, alignment, layout and hit testing.
#include <algorithm>
#include <utility>

#include "gui/offscreen_surface.h"
#include "gui/screen_manager.h"
#include "gui/view.h"

namespace zentor {
namespace {

// A layout settles in two or three rounds. This bounds one whose children never come to rest.
constexpr int kMaxLayoutRounds = 16;

int AlignedPosition(Align align, int offset, int extent, int parentExtent) {
  switch (align) {
    case Align::kCenter: return (parentExtent - extent) / 2;
    case Align::kEnd: return parentExtent - offset - extent;
    default: return offset;
  }
}

// How far a span has to move to lie within another; its start wins where it cannot.
int ShiftInto(int start, int end, int outerStart, int outerEnd) {
  if (start < outerStart) return outerStart - start;
  return end > outerEnd ? outerEnd - end : 0;
}

}  // namespace

void CView::SetX(int x) { MoveTo(x, y_, kChangeX); }
void CView::SetY(int y) { MoveTo(x_, y, kChangeY); }
void CView::SetWidth(int width) { Resize(width, height_, kChangeWidth); }
void CView::SetHeight(int height) { Resize(width_, height, kChangeHeight); }

void CView::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::SetPositionReference(CView* view) {
  positionReference_ = view;
  RequestRedraw();
  SetPosition(x_, y_);
}

void CView::MoveTo(int x, int y, ViewChange change) {
  const bool changed = x != x_ || y != y_;
  x_ = x;
  y_ = y;
  const CView* reference = GetPositionReference();
  if (screenX_ != x + (reference ? reference->screenX_ : 0) ||
      screenY_ != y + (reference ? reference->screenY_ : 0)) {
    InvalidateSubtree();
    UpdateScreenPosition();
    InvalidateSubtree();
  }
  NotifyChange(change);
  if (handler_) change == kChangeX ? handler_->OnMovedX() : handler_->OnMovedY();
  if (changed && parent_) parent_->ChildGeometryChanged(!noParentRelayout_);
}

void CView::UpdateScreenPosition() {
  const CView* reference = GetPositionReference();
  screenX_ = x_ + (reference ? reference->screenX_ : 0);
  screenY_ = y_ + (reference ? reference->screenY_ : 0);
  for (CView* child = firstChild_; child; child = child->nextSibling_) child->UpdateScreenPosition();
  // Views give their surfaces up off the screen, and have to paint again when they come back.
  if ((needsRedraw_ && hasContent_) || surfacesReleased_) CScreenManager::GetInstance().RequestUpdate();
}

void CView::Resize(int width, int height, ViewChange change) {
  const bool changed = width != width_ || height != height_;
  if (changed) {
    // Children that stick out appear and vanish with the view's size.
    InvalidateSubtree();
    width_ = width;
    height_ = height;
    InvalidateSubtree();
  }
  if (layout_) layout_->Apply(this);
  if (changed && parent_) parent_->Relayout();
  surface_.reset();
  ApplyAlignment();
  RequestRedraw();
  NotifyChange(change);
  if (handler_) change == kChangeWidth ? handler_->OnWidthChanged() : handler_->OnHeightChanged();
  if (changed && parent_) parent_->ChildGeometryChanged(!noParentRelayout_);
  if (keepInsideClip_) KeepInsideClipAncestor();
}

void CView::SetHAlign(Align align) {
  hAlign_ = align;
  ApplyAlignment();
  RequestRedraw();
}

void CView::SetVAlign(Align align) {
  vAlign_ = align;
  ApplyAlignment();
  RequestRedraw();
}

void CView::ApplyAlignment() {
  if (parent_ && hAlign_ < Align::kNone)
    SetX(AlignedPosition(hAlign_, alignOffsetX_, width_, parent_->width_));
  if (parent_ && vAlign_ < Align::kNone)
    SetY(AlignedPosition(vAlign_, alignOffsetY_, height_, parent_->height_));
  for (CView* child = firstChild_; child; child = child->nextSibling_) child->ApplyAlignment();
}

void CView::AutoSizeToChildren() {
  if (!autoSize_ && !autoWidth_ && !autoHeight_) return;
  int right = 0;
  int bottom = 0;
  for (const CView* child = firstChild_; child; child = child->nextSibling_) {
    if (!child->visible_) continue;
    right = std::max(right, child->x_ + child->width_);
    bottom = std::max(bottom, child->y_ + child->height_);
  }
  if ((autoSize_ || autoWidth_) && right != width_ && right + autoSizeExtra_ != width_)
    SetWidth(right + autoSizeExtra_);
  if ((autoSize_ || autoHeight_) && bottom != height_) SetHeight(bottom);
}

void CView::ChildGeometryChanged(bool relayout) {
  if (arranging_) {
    childMoved_ = true;
  } else {
    AutoSizeToChildren();
  }
  if (relayout) Relayout();
}

void CView::SetLayout(Ref<CLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  layout_->Apply(this);
}

void CView::Relayout() {
  if (layout_) layout_->Apply(this);
  NotifyChange(kChangeLaidOut);
}

void CLayout::Apply(CView* view) { view->ArrangeChildren(*this); }

void CView::ArrangeChildren(CLayout& layout) {
  arrangeAgain_ = true;
  if (arranging_) return;
  arranging_ = true;
  for (int round = 0; arrangeAgain_ && round < kMaxLayoutRounds; ++round) {
    arrangeAgain_ = false;
    layout.Arrange(this);
    if (std::exchange(childMoved_, false)) AutoSizeToChildren();
  }
  arranging_ = false;
}

void CView::SetVisible(bool visible) {
  if (visible != visible_) {
    InvalidateSubtree();
    visible_ = visible;
    InvalidateSubtree();
    RequestRedraw();
  }
  if (layout_) layout_->Apply(this);
  if (parent_) parent_->Relayout();
}

bool CView::IsShown() const { return visible_ && (!parent_ || parent_->IsShown()); }

bool CView::IsOnScreen() const {
  const CView* root = CScreenManager::GetInstance().GetRootView();
  return root && GetBounds().Overlaps(root->GetBounds());
}

CView* CView::GetClipAncestor() const {
  for (CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->clipChildren_) return ancestor;
  }
  return CScreenManager::GetInstance().GetRootView();
}

void CView::KeepInsideClipAncestor() {
  const CView* ancestor = GetClipAncestor();
  if (!ancestor) return;
  const GuiRect clip = ancestor->GetBounds();
  const GuiRect own = GetBounds();
  if (clip.Contains(own)) return;
  SetPosition(x_ + ShiftInto(own.left, own.right, clip.left, clip.right),
              y_ + ShiftInto(own.top, own.bottom, clip.top, clip.bottom));
}

CView* CView::HitTest(int screenX, int screenY, bool hitTestableOnly) {
  if (!visible_) return nullptr;
  const bool inside = ContainsPoint(screenX, screenY);
  if (inside || !clipChildren_) {
    for (CView* child = lastChild_; child; child = child->prevSibling_) {
      CView* hit = child->HitTest(screenX, screenY, hitTestableOnly);
      if (hit && (!hitTestableOnly || hit->hitTestable_)) return hit;
    }
  }
  return inside ? this : nullptr;
}

}  // namespace zentor
