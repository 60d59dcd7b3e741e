#include "gui/controls/button.h"

#include <utility>

#include "gui/text_element.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr Argb kColorBits = 0x00FFFFFF;
constexpr Argb kFaintAlpha = 0x14000000;

// The focused background, made faint, marks a button that is selected but has no focus.
constexpr Argb Faint(Argb color) { return color == 0 ? 0 : (color & kColorBits) | kFaintAlpha; }

}  // namespace

void CButton::OnClick(const PointerEvent&) {
  if (IsEnabled() && !activateOnFocus_) Activate();
}

void CButton::OnHoverChanged(const PointerEvent& event) {
  const auto alive = KeepAlive();
  PassHoverToParent(event);
  if (hoverEvents_) FireHoverEvent(hovered);
}

void CButton::OnFocusIn() {
  const auto alive = KeepAlive();
  CControl::OnFocusIn();
  if (activateOnFocus_) {
    if (IsEnabled()) Activate();
  } else if (IsInteractive()) {
    FireEvent(CTRL_EVENT_FOCUS_IN, true);
  }
  UpdateStateVisuals();
}

void CButton::OnFocusOut() {
  const auto alive = KeepAlive();
  CControl::OnFocusOut();
  hovered = false;
  if (hoverEvents_) FireHoverEvent(false);
  if (IsInteractive()) FireEvent(CTRL_EVENT_FOCUS_OUT, false);
  UpdateStateVisuals();
}

void CButton::Activate() {
  const auto alive = KeepAlive();
  // Whatever the hover brought up, such as a tooltip, goes before the action.
  if (hoverEvents_) FireHoverEvent(false);
  if (fireWhenNotFocusable_ ? IsBound() : IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE);
  UpdateStateVisuals();
}

void CButton::ApplyProperties(LayoutProperties properties) {
  CButtonBase::ApplyProperties(properties);
  CView* labelView = label_->GetView();
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_AUTO_HEIGHT || id == GUI_PROP_LABEL_AUTO_HEIGHT) labelView->SetAutoSize(false);
    if (id == GUI_PROP_AUTO_HEIGHT) face_->SetAutoHeight(true);
    if (id == GUI_PROP_ACTIVATE_ON_FOCUS) activateOnFocus_ = value.Flag();
    if (id == GUI_PROP_LABEL_BACKGROUND) labelBackground_ = value.Color();
    if (id == GUI_PROP_FIRE_WHEN_NOT_FOCUSABLE) fireWhenNotFocusable_ = value.Flag();
    if (id == GUI_PROP_HOVER_EVENTS) hoverEvents_ = value.Flag();
  }
}

std::u16string CButton::LabelSource::Read() const { return package ? GetHiiString(package, id) : text; }

void CButton::SetNormalText(std::u16string_view text) {
  SetStateText(normalText_, {.text = std::u16string(text)});
}

void CButton::SetNormalText(efi::HiiHandle package, uint16_t id) {
  SetStateText(normalText_, {.package = package, .id = id});
}

void CButton::SetHoverText(std::u16string_view text) {
  SetStateText(hoverText_, {.text = std::u16string(text)});
}

void CButton::SetHoverText(efi::HiiHandle package, uint16_t id) {
  SetStateText(hoverText_, {.package = package, .id = id});
}

void CButton::SetStateText(std::optional<LabelSource>& slot, LabelSource source) {
  slot = std::move(source);
  UpdateStateVisuals();
}

// A button that was given neither text keeps what its bound value or its owner put there.
void CButton::ShowStateText(VisualState state) {
  const bool underPointer = state == VisualState::kHovered || state == VisualState::kHoveredFocused;
  const std::optional<LabelSource>& source = underPointer && hoverText_ ? hoverText_ : normalText_;
  if (!source) return;
  const std::u16string text = source->Read();
  if (text != label_->GetText()) SetLabelText(text);
}

void CButton::UpdateStateVisuals() {
  CControl::UpdateStateVisuals();
  const bool onlySelected = IsOnlySelected(GetLook());
  const VisualState state = onlySelected ? VisualState::kFocused : GetLook();
  ShowFace(state, onlySelected ? Faint(style.background.focused) : style.background[state]);
  ShowLabel(state, onlySelected ? style.selectedTextColor : style.textColor[state]);
  ShowIcon(state);
  ShowStateText(state);
}

}  // namespace zentor
