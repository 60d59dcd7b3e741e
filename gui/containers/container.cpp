#include "gui/containers/container.h"

#include "gui/application.h"

namespace zentor {

std::optional<FocusDirection> ArrowDirection(KeyAction action) {
  if (action == KEY_ACTION_LEFT || action == KEY_ACTION_UP) return FocusDirection::kBackward;
  if (action == KEY_ACTION_RIGHT || action == KEY_ACTION_DOWN) return FocusDirection::kForward;
  return std::nullopt;
}

void CContainer::RecordFocusPath() {
  GetView()->SetInnerView(gFocusReportView);
  gFocusReportView = GetView();
  PassUp(NOTIFY_FOCUS_IN);
}

CView* CContainer::FindNeighbour(FocusDirection direction) const {
  const CView* child = GetFocusPathChild();
  if (!child) return nullptr;
  return direction == FocusDirection::kForward ? CView::FindFirstFocusable(child->GetNextSibling())
                                               : CView::FindLastFocusable(child->GetPrevSibling());
}

CView* CContainer::FindAfterWrapping(FocusDirection direction) const {
  return direction == FocusDirection::kForward ? CView::FindFirstFocusable(GetView()->GetFirstChild())
                                               : CView::FindLastFocusable(GetView()->GetLastChild());
}

bool CContainer::FocusNeighbour(FocusDirection direction) { return Focus(FindNeighbour(direction)); }

void CContainer::CycleFocus(FocusDirection direction) {
  if (!FocusNeighbour(direction)) Focus(FindAfterWrapping(direction));
}

bool CContainer::Focus(CView* view) {
  if (!view) return false;
  CGuiApplication::GetInstance().SetFocus(view);
  return true;
}

bool CContainer::RestoreSiblingOrder() {
  CView* parent = GetView()->GetParent();
  if (!parent || !parent->GetLayout()) return false;
  parent->GetLayout()->ApplyOrder(parent);
  return true;
}

CBodyContainer::CBodyContainer(CView* parent) : CContainer(parent), body_(GetInnerView()->CreateChild()) {}

void CBodyContainer::OnWidthChanged() {
  CContainer::OnWidthChanged();
  body_->SetWidth(GetInnerView()->GetWidth());
}

void CBodyContainer::OnHeightChanged() {
  CContainer::OnHeightChanged();
  body_->SetHeight(GetInnerView()->GetHeight());
}

}  // namespace zentor
