#include "gui/controls/list_item.h"

#include <utility>

#include "gui/controls/control_text.h"

namespace zentor {
namespace {

constexpr int kTextRightInset = 10;

}  // namespace

CListItem::CListItem(CView* parent, int rowWidth) : CTextLabel(parent) {
  CView* view = GetView();
  view->SetWidth(rowWidth);
  view->SetHasContent(false);
  view->SetFocusable(true);

  CTextElement& text = GetTextElement();
  text.rightInset = kTextRightInset;
  text.GetView()->SetForegroundColor(kWhite);
}

void CListItem::Activate() {
  const auto alive = KeepAlive();
  if (callback_) callback_(rowIndex_);
}

void CListItem::ApplyProperties(LayoutProperties properties) {
  CTextLabel::ApplyProperties(properties);
  CView* textView = GetTextElement().GetView();
  textView->SetAutoHeight(true);
  if (const CView* parent = GetView()->GetParent()) textView->SetWidth(parent->GetWidth());
}

void CListItem::SetActivateCallback(CItemCallback callback, size_t rowIndex) {
  callback_ = std::move(callback);
  rowIndex_ = rowIndex;
}

void CListItem::SetHighlighted(bool on) {
  focused = on;
  UpdateStateVisuals();
}

CActionListItem::CActionListItem(CView* parent) : CListItem(parent, parent->GetWidth()) {
  SetActivateCallback(
      [this](size_t) {
        if (IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE);
      },
      0);
}

bool CActionListItem::OnKeyAction(KeyAction action) {
  return action != KEY_ACTION_TAB && ActivateOnEnter(action);
}

}  // namespace zentor
