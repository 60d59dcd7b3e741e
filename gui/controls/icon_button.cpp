#include "gui/controls/icon_button.h"

#include "efi/protocols/console.h"
#include "gui/text_element.h"

namespace zentor {
namespace {

constexpr int kRightStripWidth = 23;
constexpr int kBadgeSize = 10;
constexpr int kBadgeMargin = 5;
constexpr uint8_t kSelectedFaceAlpha = 100;
constexpr uint8_t kOpaque = 255;

}  // namespace

CIconButton::CIconButton(CView* parent) : CButtonBase(parent), badge_(GetInnerView()->CreateChild()) {}

bool CIconButton::IsInRightStrip(const PointerEvent& event) const {
  const int width = GetInnerView()->GetWidth();
  return event.x > width - kRightStripWidth && event.x <= width && event.y > 0 &&
         event.y <= GetInnerView()->GetHeight();
}

bool CIconButton::IsOnBadge(const PointerEvent& event) const {
  const int right = GetInnerView()->GetWidth() - kBadgeMargin;
  const int middle = GetInnerView()->GetHeight() / 2;
  return event.x > right - kBadgeSize && event.x <= right && event.y > middle - kBadgeSize / 2 &&
         event.y <= middle + kBadgeSize;
}

void CIconButton::Fire(IconButtonAction action) {
  if (IsEnabled() && IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE, action);
}

void CIconButton::OnClick(const PointerEvent& event) {
  if (IsInRightStrip(event)) Fire(IconButtonAction::kBadge);
}

void CIconButton::OnThirdButton(const PointerEvent& event) {
  if (!IsInRightStrip(event)) Activate();
}

void CIconButton::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled()) return;
  pointerOnBadge_ = IsOnBadge(event);
  CButtonBase::OnPointerEnter(event);
  ShowBadge(GetVisualState());
}

void CIconButton::OnPointerLeave(const PointerEvent& event) {
  pointerOnBadge_ = false;
  CButtonBase::OnPointerLeave(event);
}

bool CIconButton::OnKeyAction(KeyAction action) {
  if (action == KEY_ACTION_ENTER) return true;
  const auto scanCode = static_cast<efi::ScanCode>(GetLastKeyScanCode());
  if (scanCode != efi::ScanCode::kF4 && scanCode != efi::ScanCode::kDelete)
    return CControl::OnKeyAction(action);
  Fire(scanCode == efi::ScanCode::kF4 ? IconButtonAction::kRow : IconButtonAction::kBadge);
  return true;
}

void CIconButton::OnFocusOut() {
  pointerOnBadge_ = false;
  CButtonBase::OnFocusOut();
}

void CIconButton::Activate() {
  const auto alive = KeepAlive();
  Fire(IconButtonAction::kRow);
  UpdateStateVisuals();
}

void CIconButton::ApplyProperties(LayoutProperties properties) {
  CButtonBase::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_AUTO_HEIGHT) label_->GetView()->SetAutoHeight(value.Flag());
    if (id == GUI_PROP_BADGE) badgeImage_ = value.Image();
    if (id == GUI_PROP_BADGE_HOT) badgeHotImage_ = value.Image();
  }
  if (badgeHotImage_ != kNoImageId) badge_->SetSize(kBadgeSize, kBadgeSize);
  if (layout_ == ButtonLayout::kIconAbove) layout_ = ButtonLayout::kLabelOnly;
}

void CIconButton::SetLabelText(std::u16string_view text) {
  CButtonBase::SetLabelText(text);
  const CView* inner = GetInnerView();
  badge_->SetPosition(inner->GetWidth() - badge_->GetWidth() - kBadgeMargin,
                      inner->GetHeight() / 2 - badge_->GetHeight() / 2);
}

void CIconButton::UpdateStateVisuals() {
  const bool onlySelected = IsOnlySelected(GetVisualState());
  const VisualState state = onlySelected ? VisualState::kFocused : GetVisualState();
  ShowFace(state, style.background[state]);
  face_->SetAlpha(onlySelected ? kSelectedFaceAlpha : kOpaque);
  ShowLabel(state, style.textColor[state]);
  ShowIcon(state == VisualState::kHoveredFocused ? VisualState::kHovered : state);
  ShowBadge(state);
}

void CIconButton::ShowBadge(VisualState state) {
  if (badgeImage_ == kNoImageId || badgeHotImage_ == kNoImageId || state == VisualState::kDisabled) return;
  if (!hovered) return badge_->SetShowImage(false);
  badge_->ShowImage(
      {.id = pointerOnBadge_ ? badgeHotImage_ : badgeImage_, .package = style.icon.hovered.package});
}

}  // namespace zentor
