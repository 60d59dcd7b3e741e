#include "gui/mouse_dispatcher.h"

#include <cstdlib>
#include <utility>

#include "base/scoped_value.h"
#include "gui/application.h"
#include "gui/image_element.h"
#include "gui/view.h"

namespace zentor {
namespace {

// How far from the press a release may be, along each axis, and still make a click.
constexpr int kClickSlack = 20;

// Any handler may remove any view, so the views are only known weakly from one call to the next.
void Send(CView* view, void (CView::*operation)(const PointerEvent&), int x, int y, CView* hit) {
  if (!view) return;
  const Ref<CView> heldHit(hit);
  (view->*operation)({.x = x - view->GetScreenX(), .y = y - view->GetScreenY(), .hit = hit});
}

}  // namespace

CMouseDispatcher& CMouseDispatcher::GetInstance() {
  static CMouseDispatcher instance;
  return instance;
}

CMouseDispatcher::CMouseDispatcher() { CGuiApplication::GetInstance().AddPointerListener(this); }

void CMouseDispatcher::PushTargetRoot(CView* root) { rootStack_.emplace_back(root); }

void CMouseDispatcher::PopTargetRoot() {
  if (!rootStack_.empty()) rootStack_.pop_back();
}

WeakView CMouseDispatcher::ViewAt(int x, int y) const {
  return rootStack_.empty() || !rootStack_.back() ? nullptr : rootStack_.back()->HitTest(x, y, true);
}

void CMouseDispatcher::OnPointerMove(int x, int y) {
  press_.reset();
  const WeakView hit = ViewAt(x, y);
  // A control that vanished from under the pointer had no chance to put the arrow back.
  if (!hover_ && !captured_) ShowPointerImage(POINTER_IMAGE_ARROW);
  if (hover_ != hit) {
    CView* left = std::exchange(hover_, nullptr);
    Send(left, &CView::OnPointerLeave, x, y, left);
  }
  if (captured_) return Send(captured_, &CView::OnDrag, x, y, hit);
  hover_ = hit;
  Send(hit, &CView::OnPointerEnter, x, y, hit);
}

void CMouseDispatcher::OnLeftDown(int x, int y) {
  const WeakView hit = ViewAt(x, y);
  if (!hit) return;
  captured_ = hit;
  press_ = Press{x, y};
  Send(hit, &CView::OnPointerDown, x, y, hit);
}

void CMouseDispatcher::OnLeftUp(int x, int y) {
  const std::optional<Press> press = std::exchange(press_, std::nullopt);
  const WeakView pressed = std::exchange(captured_, nullptr);
  if (!pressed) return;

  CGuiApplication& application = CGuiApplication::GetInstance();
  const WeakView hit = ViewAt(x, y);
  const WeakView focused = application.GetFocusedView();
  const bool focusIsElsewhere = focused && focused != pressed;
  const unsigned cancellations = cancellations_;
  if (focusIsElsewhere) Send(focused, &CView::OnPointerUpOutside, x, y, hit);
  Send(pressed, &CView::OnPointerUp, x, y, hit);

  // One of those calls may have shown another page; the click was not meant for that one.
  if (cancellations != cancellations_) return;
  if (!press || std::abs(x - press->x) > kClickSlack || std::abs(y - press->y) > kClickSlack) return;
  const ScopedValue before(focusBeforeClick_, focusIsElsewhere ? focused : WeakView());
  if (focusIsElsewhere) application.SetFocus(pressed);
  Send(pressed, &CView::OnClick, x, y, hit);
}

// No view acts on the right button; while it is down it only suspends hovering.
void CMouseDispatcher::OnRightDown(int x, int y) {
  if (!captured_) captured_ = ViewAt(x, y);
}

void CMouseDispatcher::OnRightUp(int, int) {
  if (!press_) captured_ = nullptr;
}

void CMouseDispatcher::OnThirdButton(int x, int y) {
  const WeakView hit = ViewAt(x, y);
  Send(hit, &CView::OnThirdButton, x, y, hit);
}

void CMouseDispatcher::CancelPress() {
  ++cancellations_;
  press_.reset();
  OnLeftUp(0, 0);
}

}  // namespace zentor
