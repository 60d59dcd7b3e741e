#include "gui/event_handler.h"

#include "gui/view.h"

namespace zentor {
namespace {

void PassToParent(const CView* view, void (CView::*operation)(const PointerEvent&),
                  const PointerEvent& event) {
  if (CView* parent = view->GetParent()) (parent->*operation)(event);
}

}  // namespace

CEventHandler::CEventHandler(CView* parent) {
  parent->CreateChild()->SetHandler(this);
  parent->NotifyLayoutChildAdded(view_);
}

void CEventHandler::OnPointerDown(const PointerEvent& event) {
  PassToParent(view_, &CView::OnPointerDown, event);
}
void CEventHandler::OnPointerUp(const PointerEvent& event) {
  PassToParent(view_, &CView::OnPointerUp, event);
}
void CEventHandler::OnPointerUpOutside(const PointerEvent& event) {
  PassToParent(view_, &CView::OnPointerUpOutside, event);
}
void CEventHandler::OnClick(const PointerEvent& event) { PassToParent(view_, &CView::OnClick, event); }
void CEventHandler::OnThirdButton(const PointerEvent& event) {
  PassToParent(view_, &CView::OnThirdButton, event);
}
void CEventHandler::OnPointerEnter(const PointerEvent& event) {
  PassToParent(view_, &CView::OnPointerEnter, event);
}
void CEventHandler::OnPointerLeave(const PointerEvent& event) {
  PassToParent(view_, &CView::OnPointerLeave, event);
}

}  // namespace zentor
