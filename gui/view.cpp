// The view tree, its change delegates, and the way of events and focus through it.
#include "gui/view.h"

#include <utility>

#include "gui/offscreen_surface.h"

namespace zentor {
namespace {

using ViewStep = CView* (CView::*)() const;

CView* FindFocusable(CView* start, ViewStep sibling, ViewStep child) {
  for (CView* view = start; view; view = (view->*sibling)()) {
    if (!view->GetVisible()) continue;
    if (view->GetHandler() && view->GetFocusable() && view->GetEnabled()) return view;
    // Where the focus has been before is tried first.
    CView* inner = view->GetInnerView();
    if (inner && inner->GetParent() && inner->GetParent()->IsInside(view)) {
      if (CView* found = FindFocusable(inner, sibling, child)) return found;
    }
    if (CView* found = FindFocusable((view->*child)(), sibling, child)) return found;
  }
  return nullptr;
}

void MarkSelected(CView* view, bool selected) {
  view->SetSelected(selected);
  if (view->GetHandler()) view->GetHandler()->SyncSelection();
}

}  // namespace

CView::CView() = default;

CView::~CView() {
  if (!removed_) Forget();
  layout_ = nullptr;
  while (CView* child = firstChild_) {
    UnlinkChild(child);
    child->parent_ = nullptr;
    child->Release();
  }
  SetHandler(nullptr);
}

// The one place where focus, capture, hover, timers, drags and deferred steps let go of a view.
void CView::Forget() {
  removed_ = true;
  while (weakPointers_) *weakPointers_ = nullptr;
  for (const ChangeDelegate& delegate : delegates_) delegate.node->Cancel();
  delegates_.clear();
  for (CView* child = firstChild_; child; child = child->nextSibling_) child->Forget();
}

std::vector<Ref<CView>> CView::Pin() {
  std::vector<Ref<CView>> chain;
  for (CView* view = this; view; view = view->parent_) chain.emplace_back(view);
  return chain;
}

void CView::LinkChild(CView* child, CView* before) {
  child->nextSibling_ = before;
  child->prevSibling_ = before ? before->prevSibling_ : lastChild_;
  (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child;
  (before ? before->prevSibling_ : lastChild_) = child;
}

void CView::UnlinkChild(CView* child) {
  (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child->nextSibling_;
  (child->nextSibling_ ? child->nextSibling_->prevSibling_ : lastChild_) = child->prevSibling_;
  child->prevSibling_ = nullptr;
  child->nextSibling_ = nullptr;
}

CView* CView::CreateChild() {
  CView* child = AddChild(MakeRef<CView>().get());
  child->foregroundColor_ = foregroundColor_;
  return child;
}

CView* CView::AddChild(CView* child) {
  child->AddRef();
  child->parent_ = this;
  LinkChild(child, nullptr);
  const bool followsOrigin = !child->positionReference_ && !child->ignoreContentOrigin_;
  child->SetPositionReference(followsOrigin ? contentOrigin_.get() : nullptr);
  return child;
}

void CView::NotifyLayoutChildAdded(CView* child) {
  if (layout_) layout_->ChildAdded(this, child);
}

void CView::RemoveChild(CView* child) {
  if (!child || child->parent_ != this) return;
  child->InvalidateSubtree();
  child->Forget();
  UnlinkChild(child);
  child->parent_ = nullptr;
  if (layout_) layout_->ChildRemoved(this, child);
  child->Release();
}

void CView::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void CView::MoveChildToEnd(CView* child) {
  if (child == lastChild_) return;
  UnlinkChild(child);
  LinkChild(child, nullptr);
  child->InvalidateSubtree();
}

void CView::MoveChildToStart(CView* child) {
  if (child == firstChild_) return;
  UnlinkChild(child);
  LinkChild(child, firstChild_);
  child->InvalidateSubtree();
}

void CView::BringToFront() {
  if (parent_) parent_->MoveChildToEnd(this);
  NotifyChange(kChangeBroughtToFront);
}

void CView::SendToBack() {
  if (parent_) parent_->MoveChildToStart(this);
}

void CView::ReorderChildren(std::span<CView* const> order) {
  // From the back, so that a child that is in its place already is not moved and stays clean.
  CView* follower = nullptr;
  for (auto next = order.rbegin(); next != order.rend(); ++next) {
    CView* child = *next;
    if (!child || child->parent_ != this || child == follower) continue;
    if (child->nextSibling_ != follower) {
      UnlinkChild(child);
      LinkChild(child, follower);
      child->InvalidateSubtree();
    }
    follower = child;
  }
}

std::vector<CView*> CView::GetChildren() const {
  std::vector<CView*> children;
  for (CView* child = firstChild_; child; child = child->nextSibling_) children.push_back(child);
  return children;
}

bool CView::IsInside(const CView* ancestor) const {
  for (const CView* view = this; view; view = view->parent_) {
    if (view == ancestor) return true;
  }
  return false;
}

CView* CView::FindById(int id) {
  if (id_ == id) return this;
  for (CView* child = firstChild_; child; child = child->nextSibling_) {
    if (CView* found = child->FindById(id)) return found;
  }
  return nullptr;
}

void CView::SetHandler(CEventHandler* handler) {
  if (handler_) handler_->view_ = nullptr;
  handler_ = Ref<CEventHandler>(handler);
  if (handler_) handler_->view_ = this;
}

CView* CView::GetHandlerAncestor() const {
  CView* ancestor = parent_;
  while (ancestor && !ancestor->handler_) ancestor = ancestor->parent_;
  return ancestor;
}

CAnimationNode* CView::AddChangeDelegate(unsigned mask, std::function<void()> step) {
  delegates_.push_back({mask, MakeRef<CAnimationNode>(std::move(step))});
  return delegates_.back().node.get();
}

void CView::RemoveChangeDelegate(CAnimationNode* node) {
  std::erase_if(delegates_, [node](const ChangeDelegate& delegate) { return delegate.node.get() == node; });
}

void CView::NotifyChange(unsigned mask) {
  for (const ChangeDelegate& delegate : delegates_) {
    if (delegate.mask & mask) delegate.node->MarkPending();
  }
}

CView* CView::FindFirstFocusable(CView* start) {
  return FindFocusable(start, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindLastFocusable(CView* start) {
  return FindFocusable(start, &CView::GetPrevSibling, &CView::GetLastChild);
}

void CView::UpdateSelection() {
  if (!selectionGroup_) return;
  if (selectedChild_) MarkSelected(selectedChild_, false);
  CView* last = innerView_;
  while (last && last->innerView_ && last->innerView_ != last) last = last->innerView_;
  selectedChild_ = last;
  if (last) MarkSelected(last, true);
}

template <typename Operation, typename... Args>
void CView::CallHandler(Operation operation, const Args&... args) {
  if (!handler_) return;
  const auto pin = Pin();
  (handler_.get()->*operation)(args...);
}

void CView::Bubble(PointerOperation operation, const PointerEvent& event) {
  if (CView* taker = handler_ ? this : GetHandlerAncestor()) taker->CallHandler(operation, event);
}

bool CView::OnKey(KeyAction action) {
  const auto pin = Pin();
  return handler_ && handler_->OnKeyAction(action);
}

void CView::OnFocusIn() { CallHandler(&CEventHandler::OnFocusIn); }
void CView::OnFocusOut() { CallHandler(&CEventHandler::OnFocusOut); }
void CView::OnTimer(int timerId) { CallHandler(&CEventHandler::OnTimer, timerId); }
void CView::OnClick(const PointerEvent& event) { CallHandler(&CEventHandler::OnClick, event); }
void CView::OnThirdButton(const PointerEvent& event) { CallHandler(&CEventHandler::OnThirdButton, event); }
void CView::OnDrag(const PointerEvent& event) { CallHandler(&CEventHandler::OnDrag, event); }

void CView::OnPointerDown(const PointerEvent& event) { Bubble(&CEventHandler::OnPointerDown, event); }
void CView::OnPointerUp(const PointerEvent& event) { Bubble(&CEventHandler::OnPointerUp, event); }
void CView::OnPointerUpOutside(const PointerEvent& event) {
  Bubble(&CEventHandler::OnPointerUpOutside, event);
}
void CView::OnPointerEnter(const PointerEvent& event) { Bubble(&CEventHandler::OnPointerEnter, event); }
void CView::OnPointerLeave(const PointerEvent& event) { Bubble(&CEventHandler::OnPointerLeave, event); }

void CView::Notify(Notification code) { CallHandler(&CEventHandler::OnNotify, code); }

void CView::NotifyAncestors(Notification code) {
  if (CView* ancestor = GetHandlerAncestor()) ancestor->Notify(code);
}

void CView::BroadcastNotify(Notification code) {
  const auto pin = Pin();
  Notify(code);
  // A handler may relink or remove its siblings.
  const std::vector<CView*> children = GetChildren();
  for (const WeakView& child : std::vector<WeakView>(children.begin(), children.end())) {
    if (child) child->BroadcastNotify(code);
  }
}

}  // namespace zentor
