#include "gui/containers/vertical_list_container.h"

#include <algorithm>

namespace zentor {

CVerticalListContainer::CVerticalListContainer(CView* parent) : CListContainer(parent, kVerticalAxis) {
  SetOwner(ContainerClassTag::kVerticalList);
  GetListView()->SetAutoHeight(true);
}

bool CVerticalListContainer::OnKeyAction(KeyAction action) {
  switch (action) {
    case KEY_ACTION_UP: Step(FocusDirection::kBackward); return true;
    case KEY_ACTION_DOWN: Step(FocusDirection::kForward); return true;
    case KEY_ACTION_HOME: GoToEnd(FocusDirection::kBackward); return true;
    case KEY_ACTION_END: GoToEnd(FocusDirection::kForward); return true;
    case KEY_ACTION_PAGE_UP: PageUp(); return true;
    case KEY_ACTION_PAGE_DOWN: PageDown(); return true;
    default: return false;
  }
}

void CVerticalListContainer::OnNotify(Notification code) {
  switch (code) {
    case NOTIFY_RESTORE_ORDER:
      RestoreSiblingOrder();
      PassUp(code);
      GetView()->RequestRedraw();
      break;
    case NOTIFY_SCROLL_TO_FOCUS: RevealFocusReport(); break;
    case NOTIFY_FOCUS_IN:
      RecordFocusPath();
      GetView()->UpdateSelection();
      break;
    case NOTIFY_FOCUS_OUT: break;
    default:
      if (!OnKeyAction(KeyOfCommand(code))) PassUp(code);
  }
}

void CVerticalListContainer::Step(FocusDirection direction) {
  if (!GetFocusPathChild()) return;
  CView* next = FindNeighbour(direction);
  if (!next) return GoToEnd(direction);
  // After the user has dragged the list, the next item may be out of sight on either side.
  const ScrollEdge edge =
      SticksOut(next, kVerticalAxis, ScrollEdge::kLeading) ? ScrollEdge::kLeading : ScrollEdge::kTrailing;
  Reveal(next, kVerticalAxis, edge, ScaleY(style.spacing));
  Focus(next);
}

void CVerticalListContainer::GoToEnd(FocusDirection direction) {
  const bool toLast = direction == FocusDirection::kForward;
  CView* item = toLast ? GetListView()->GetLastChild() : GetListView()->GetFirstChild();
  while (item && !item->GetVisible()) item = toLast ? item->GetPrevSibling() : item->GetNextSibling();
  if (!item) return;

  if (GetListView()->GetHeight() > GetInnerView()->GetHeight()) {
    ScrollTo(item, kVerticalAxis, EdgeAhead(direction), ScaleX(style.spacing));
  }
  Focus(toLast ? CView::FindLastFocusable(item) : CView::FindFirstFocusable(item));
}

int CVerticalListContainer::GetHiddenBelow() const {
  return GetListView()->GetHeight() - GetHiddenAbove() - GetInnerView()->GetHeight();
}

// The item that the bottom edge cuts becomes the first of the next page.
void CVerticalListContainer::PageDown() {
  const GuiRect window = GetView()->GetBounds();
  if (GetListView()->GetHeight() < window.Height()) return;
  const CView* cut = FindItemCutAt(window.bottom);
  const int page = cut && cut->GetScreenY() > window.top ? cut->GetScreenY() - window.top : window.Height();
  JumpBy(std::clamp(GetHiddenBelow(), 0, std::max(page, 0)));
}

// The item that the top edge cuts becomes the last of the previous page.
void CVerticalListContainer::PageUp() {
  const GuiRect window = GetView()->GetBounds();
  if (GetListView()->GetHeight() < window.Height()) return;
  const CView* cut = FindItemCutAt(window.top);
  const bool endsInside = cut && cut->GetScreenY() < window.top && cut->GetBounds().bottom < window.bottom;
  const int page = endsInside ? window.bottom - cut->GetBounds().bottom : window.Height();
  JumpBy(-std::clamp(GetHiddenAbove(), 0, std::max(page, 0)));
}

const CView* CVerticalListContainer::FindItemCutAt(int screenY) const {
  for (const CView* item = GetListView()->GetFirstChild(); item; item = item->GetNextSibling()) {
    const GuiRect bounds = item->GetBounds();
    if (item->GetVisible() && bounds.top <= screenY && bounds.bottom > screenY) return item;
  }
  return nullptr;
}

void CVerticalListContainer::JumpBy(int distance) {
  if (distance == 0) return;
  HoldStill();
  GetListView()->SetY(GetListView()->GetY() - distance);

  const GuiRect window = GetView()->GetBounds();
  for (CView* item = GetListView()->GetFirstChild(); item; item = item->GetNextSibling()) {
    CView* candidate = CView::FindFirstFocusable(item);
    if (candidate && candidate->GetScreenY() > window.top && candidate->GetScreenY() < window.bottom) {
      Focus(candidate);
      return;
    }
  }
}

void CVerticalListContainer::RevealFocusReport() {
  // By now the report has usually travelled on, and names a container above this one.
  const CView* item = gFocusReportView;
  if (!item || !item->IsInside(GetListView())) item = GetFocusPathChild();
  for (const ScrollEdge edge : {ScrollEdge::kTrailing, ScrollEdge::kLeading}) {
    if (!SticksOut(item, kVerticalAxis, edge)) continue;
    HoldStill();
    ScrollChildIntoViewNow(GetListView(), item, GetInnerView(), ScaleY(style.spacing), edge);
    return;
  }
}

void CVerticalListContainer::RevealNow(const CView* item, int height) {
  const GuiRect window = GetInnerView()->GetBounds();
  const int top = item->GetScreenY();
  const int shift =
      top + height > window.bottom ? window.bottom - top - height : std::max(window.top - top, 0);
  if (shift == 0) return;
  HoldStill();
  GetListView()->SetY(GetListView()->GetY() + shift);
}

void CVerticalListContainer::ScrollToTop() {
  HoldStill();
  GetListView()->SetY(0);
}

}  // namespace zentor
