// A view gets its behaviour from one event handler: text elements, controls and containers all derive
// from this class. A pointer event that a handler does not take goes on to its view's parent.
#pragma once

#include <utility>

#include "base/ref.h"
#include "gui/notification.h"
#include "include/key_action.h"

class SkCanvas;

namespace zentor {

class CControl;
class CTextElement;
class CView;
class CWidget;

struct PointerEvent {
  // Relative to the view that the event was first sent to, also after it has bubbled up.
  int x = 0;
  int y = 0;
  CView* hit = nullptr;  // the view under the pointer, if any
};

// How containers recognise one another.
enum class ContainerClassTag { kNone, kPage, kSetupPage, kVerticalList, kHorizontalList, kTreeNode };

class CEventHandler : public RefCounted {
 public:
  // Makes the handler's view as the last child of `parent`. See Create().
  explicit CEventHandler(CView* parent);

  CView* GetView() const { return view_; }

  void SetOwner(ContainerClassTag tag) { owner_ = tag; }
  ContainerClassTag GetOwner() const { return owner_; }
  bool IsOwnedBy(ContainerClassTag tag) const { return owner_ != ContainerClassTag::kNone && owner_ == tag; }

  virtual CWidget* AsWidget() { return nullptr; }
  virtual CControl* AsControl() { return nullptr; }
  virtual CTextElement* AsTextElement() { return nullptr; }

  // In the view's coordinates, over its background and image. The caller holds the library guard.
  virtual void Paint(SkCanvas&) {}

  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnPointerUpOutside(const PointerEvent& event);  // to the focused view, if another was pressed
  virtual void OnClick(const PointerEvent& event);
  virtual void OnThirdButton(const PointerEvent& event);
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent& event);  // on every move over the view
  virtual void OnPointerLeave(const PointerEvent& event);

  // True when the key was taken.
  virtual bool OnKeyAction(KeyAction) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}

  virtual void OnMovedX() {}
  virtual void OnMovedY() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(int /*timerId*/) {}
  virtual void OnNotify(Notification) {}
  virtual void SyncSelection() {}

 protected:
  // Without a view, until CView::SetHandler gives it one.
  CEventHandler() = default;

 private:
  friend class CView;

  CView* view_ = nullptr;  // null again in the destructor: the view and its children have gone by then
  ContainerClassTag owner_ = ContainerClassTag::kNone;
};

// Makes a handler, and so its view, on `parent`. The view tree owns both: the parent holds the view
// and the view holds the handler, so the creator keeps just a pointer.
template <typename Handler, typename... Args>
Handler* Create(CView* parent, Args&&... args) {
  return MakeRef<Handler>(parent, std::forward<Args>(args)...).get();
}

}  // namespace zentor
