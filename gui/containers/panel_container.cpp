#include "gui/containers/panel_container.h"

#include <algorithm>

#include "gui/containers/axis.h"
#include "gui/containers/free_layout.h"

namespace zentor {
namespace {

constexpr int kBackdropInset = 3;  // above and below
constexpr int kFocusOutArgument = 3;

}  // namespace

CPanelContainer::CPanelContainer(CView* parent)
    : CContainer(parent), backdrop_(GetInnerView()->CreateChild()), body_(GetInnerView()->CreateChild()) {
  GetInnerView()->SetClipChildren(false);  // a row's drop-down hangs below it
  const auto layout = MakeRef<CFreeLayout>();
  layout_ = layout.get();
  body_->SetLayout(layout);
  body_->AddChangeDelegate(kChangeLaidOut, [this] {
    if (followsContent_) OnHeightChanged();
  });
  OnMovedY();
}

void CPanelContainer::ApplyProperties(LayoutProperties properties) {
  CContainer::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_CORNER_MODE) mode_ = value.As<PanelMode>();
  }
  layout_->SetMetrics(style);
  layout_->SetFromBottomRight(mode_ == PanelMode::kBottomRight);
  layout_->Apply(body_);
  followsContent_ = GetView()->GetAutoHeight();
  OnHeightChanged();
}

void CPanelContainer::OnMovedY() {
  kVerticalAxis.SetPosition(backdrop_, GetInnerView()->GetY() + kBackdropInset);
}

void CPanelContainer::OnWidthChanged() {
  CContainer::OnWidthChanged();
  body_->SetWidth(GetInnerView()->GetWidth());
  backdrop_->SetWidth(GetInnerView()->GetWidth());
}

void CPanelContainer::OnHeightChanged() {
  const int height =
      followsContent_ ? layout_->GetContentHeight() : GetView()->GetHeight() - 2 * innerMarginY;
  kVerticalAxis.SetExtent(GetInnerView(), height);
  kVerticalAxis.SetExtent(body_, height);
  kVerticalAxis.SetExtent(backdrop_, std::max(height - 2 * kBackdropInset, 0));
}

void CPanelContainer::OnNotify(Notification code) {
  const PerState<Argb>& colors = style.background;
  switch (code) {
    case NOTIFY_RESTORE_ORDER:
      if (RestoreSiblingOrder()) PassUp(code);
      break;
    case NOTIFY_KEY_LEFT:
    case NOTIFY_KEY_RIGHT:
      mode_ == PanelMode::kOpen ? PassUp(code) : CycleFocus(*ArrowDirection(KeyOfCommand(code)));
      break;
    case NOTIFY_KEY_TAB:
      mode_ == PanelMode::kCycleWithTab ? CycleFocus(FocusDirection::kForward) : PassUp(code);
      break;
    case NOTIFY_FOCUS_IN:
    case NOTIFY_FOCUS_OUT: OnDescendantFocus(code == NOTIFY_FOCUS_IN); break;
    case NOTIFY_POINTER_ENTER:
      ShowHighlight(!holdsFocus_ && colors.hovered ? colors.hovered : colors.focused);
      break;
    case NOTIFY_POINTER_LEAVE:
      if (!holdsFocus_) HideHighlight();
      break;
    default: PassUp(code);
  }
}

void CPanelContainer::OnDescendantFocus(bool focusIn) {
  holdsFocus_ = focusIn;
  if (focusIn) {
    ShowHighlight(style.background.focused);
    RecordFocusPath();
    FireEvent(CTRL_EVENT_PANEL_FOCUS);
  } else {
    HideHighlight();
    PassUp(NOTIFY_FOCUS_OUT);
    FireEvent(CTRL_EVENT_PANEL_FOCUS, kFocusOutArgument);
  }
}

void CPanelContainer::ShowHighlight(Argb color) {
  if (style.image.focused.IsSet()) {
    GetView()->ShowImage(style.image.focused);
  } else if (color) {
    backdrop_->SetBackgroundColor(color);
  }
}

void CPanelContainer::HideHighlight() {
  if (style.image.focused.IsSet()) GetView()->SetShowImage(false);
  backdrop_->SetBackgroundColor(0);
}

}  // namespace zentor
