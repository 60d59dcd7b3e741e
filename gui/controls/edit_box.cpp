#include "gui/controls/edit_box.h"

#include <algorithm>
#include <utility>

#include "base/scoped_value.h"
#include "base/text.h"
#include "gui/controls/control_text.h"
#include "gui/controls/number_limits.h"
#include "gui/value_text.h"
#include "include/edit_box_services.h"
#include "include/on_screen_keyboard.h"

namespace zentor {
namespace {

constexpr char16_t kMaskCharacter = u'*';

}  // namespace

CEditBox::CEditBox(CView* parent) : CResponsiveControl(parent), text_(CreateSingleLineText(GetInnerView())) {
  text_->verticalAlign = Align::kStart;
  borderColor = style.border.normal;
  fillColor = style.fill.normal;
  GetView()->SetDrawFrameFill(true);
  GetView()->SetDrawBorder(true);
  GetView()->SetDrawShadow(true);
}

CEditBox::~CEditBox() {
  Wipe(buffer_);
  Wipe(displayText_);
}

CView* CEditBox::GetContentView() { return text_->GetView(); }

const std::u16string& CEditBox::GetShownText() const { return text_->GetText(); }

// ---- Look.

void CEditBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (text_->GetView()->GetAutoWidth()) return;
  // The text keeps as far from the right edge as it starts from the left one.
  const int indent = GetInnerView()->GetX() + text_->GetView()->GetX();
  text_->GetView()->SetWidth(std::max(GetInnerView()->GetWidth() - 2 * indent, 0));
}

void CEditBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  FollowInnerHeight(*this, *text_);
}

void CEditBox::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_TEXT_ALIGN) text_->verticalAlign = value.As<Align>();
    if (id == GUI_PROP_TEXT_X) text_->GetView()->SetX(value.Int());
    if (id == GUI_PROP_AUTO_COMMIT) {
      commitsOnLeaving_ = true;
      autoCommit_ = value.As<AutoCommitMode>() != AutoCommitMode::kOnLeaving;
    }
  }
  ApplyFont(*text_, style);
  SetTextColorIfGiven(*text_, style.textColor.normal);
  if (style.background.normal == 0) style.background.normal = GetView()->GetBackgroundColor();
  OnWidthChanged();
}

void CEditBox::UpdateStateVisuals() {
  const VisualState state = GetVisualState();
  const VisualState textState = state == VisualState::kHoveredFocused ? VisualState::kHovered : state;
  ShowStateBackground(*this, textState);
  SetTextColorIfGiven(*text_, style.textColor[textState]);
  SetBorderColor(style.border[state]);
  SetFillColor(style.fill[state]);
}

void CEditBox::Show(std::u16string_view text) {
  text_->SetText(IsPassword() ? std::u16string(text.size(), kMaskCharacter) : std::u16string(text));
  // Typing happens at the end, so of a text that is too long the end is what shows.
  const bool overflows = text_->GetTextBounds().Width() > text_->GetView()->GetWidth();
  text_->horizontalAlign = overflows ? Align::kEnd : Align::kStart;
}

// ---- The value.

void CEditBox::SetValueType(GuiValueType type) {
  CControl::SetValueType(type);
  minLength_ = maxLength_ = 0;
  if (const auto* limits = GetValueRecord<GuiNumericLimits>(); limits && IsNumeric()) {
    display_ = limits->display;
    maxLength_ = std::max({IntegerDigitCount(limits->minimum, display_, type),
                           IntegerDigitCount(limits->maximum, display_, type), 1});
  } else if (const auto* lengths = GetValueRecord<GuiTextLimits>();
             lengths && (type == GUI_VALUE_TEXT || IsPassword())) {
    minLength_ = lengths->minLength;
    maxLength_ = lengths->maxLength;
  }
}

void CEditBox::SetBoundData(GuiValue value) {
  if (value.HasValue()) SetDisplayText(ValueToText(value, GetValueType(), display_));
  ResetBuffer();
  if (!GetShownText().empty()) FitControlToText(*this, *text_);  // an empty box still needs room to type in
  if (IsPassword()) value.Wipe();
  CControl::SetBoundData(std::move(value));
}

void CEditBox::SetDisplayText(std::u16string text) {
  displayText_.swap(text);
  Wipe(text);
}

void CEditBox::ResetBuffer() {
  Wipe(buffer_);
  buffer_.reserve(maxLength_);  // growing later would leave copies of a password behind
  buffer_.append(displayText_, 0, maxLength_);
  Show(IsPassword() ? buffer_ : displayText_);
}

// ---- Editing.

bool CEditBox::OnKeyAction(KeyAction action) {
  if (!IsEnabled() || maxLength_ == 0) {
    if (action == KEY_ACTION_ENTER) HideOnScreenKeyboard();
    return CControl::OnKeyAction(action);
  }
  const auto alive = KeepAlive();
  switch (action) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_RIGHT:
    case KEY_ACTION_UP:
    case KEY_ACTION_DOWN:
    case KEY_ACTION_TAB:
    case KEY_ACTION_SHIFT_TAB: return CControl::OnKeyAction(action);
    case KEY_ACTION_ENTER: return OnEnter();
    case KEY_ACTION_PLUS:
    case KEY_ACTION_MINUS: return OnPlusOrMinus(action);
    case KEY_ACTION_BACKSPACE: return RemoveLast();
    case KEY_ACTION_SPACE: return TypeSpace();
    default: return GetLastKeyScanCode() != 0 ? CControl::OnKeyAction(action) : TypeKey(action);
  }
}

bool CEditBox::TypeKey(KeyAction action) {
  const char16_t character = GetLastKeyChar();
  const bool replacesText = autoCommit_ && !edited_;
  if (character == 0 || (IsFull() && !replacesText)) return false;

  FireEvent(CTRL_EVENT_BEFORE_EDIT);
  if (replacesText) Wipe(buffer_);
  edited_ = true;
  return Append(action, character);
}

bool CEditBox::Append(KeyAction action, char16_t character) {
  if (IsPassword()) {
    character = FireEvent({.code = ControlEventOf(action), .character = character}).character;
    if (character == 0 || character == kRefusedCharacter) return false;
  }
  const bool hexadecimal = display_ == GuiNumberDisplay::kHexadecimal;
  const bool accepted =
      !IsNumeric() || (hexadecimal ? HexDigitValue(character).has_value() : IsDigit(character));
  if (accepted && !IsFull()) buffer_.push_back(IsNumeric() ? ToUpper(character) : character);
  Show(buffer_);
  return true;
}

bool CEditBox::TypeSpace() {
  if (GetValueType() != GUI_VALUE_TEXT || IsFull()) return false;
  edited_ = true;
  return Append(KEY_ACTION_SPACE, u' ');
}

bool CEditBox::RemoveLast() {
  if (buffer_.empty()) return false;
  if (!edited_) FireEvent(CTRL_EVENT_BEFORE_EDIT);
  if (!buffer_.empty()) buffer_.pop_back();  // the callback may have bound another value
  edited_ = true;
  Show(buffer_);
  if (IsPassword()) FireEvent({.code = ControlEventOf(KEY_ACTION_BACKSPACE), .character = GetLastKeyChar()});
  return true;
}

// Except in a password these keys also go on to the page, whatever they did here.
bool CEditBox::OnPlusOrMinus(KeyAction action) {
  const bool plus = action == KEY_ACTION_PLUS;
  if (IsPassword()) {
    return GetLastKeyScanCode() == 0 && GetLastKeyChar() != 0 && !IsFull() &&
           Append(action, GetLastKeyChar());
  }
  if (IsNumeric()) {
    StepNumber(plus);
    if (autoCommit_) Commit();
  } else if (autoCommit_) {
    const ScopedValue endKey(gEditBoxEndKey, plus ? kEditBoxEndedByPlus : kEditBoxEndedByMinus);
    Commit();
  } else if (GetLastKeyScanCode() == 0) {
    TypeKey(KEY_ACTION_LETTER);
  }
  return false;
}

void CEditBox::StepNumber(bool up) {
  FireEvent(CTRL_EVENT_BEFORE_EDIT);
  const auto* limits = GetValueRecord<GuiNumericLimits>();
  const GuiValue value = TextToValue(displayText_, GetValueType(), display_);
  if (!limits || !value.HasValue()) return;

  const uint64_t stepped = NumberLimits(*limits, GetValueType()).StepValue(value.Number(), up);
  std::u16string text = IntegerToText(stepped, GetValueType(), display_);
  if (text.size() > maxLength_) return;
  SetDisplayText(std::move(text));
  ResetBuffer();
}

// ---- Committing.

bool CEditBox::OnEnter() {
  edited_ = false;  // or losing the focus to the next field would commit a second time
  const bool handled = !IsPassword() || MoveToNextField();
  Commit();
  return handled;
}

bool CEditBox::MoveToNextField() {
  for (Ref<CView> view = GetView()->GetParent(); view; view = view->GetParent()) {
    if (view->OnKey(KEY_ACTION_DOWN)) return true;
  }
  return false;
}

void CEditBox::Commit() {
  edited_ = false;
  if (IsNumeric()) {
    CommitNumber();
  } else if (IsPassword() || buffer_.size() >= minLength_) {
    FireEvent({.code = CTRL_EVENT_ACTIVATE, .value = buffer_}).value.Wipe();
  } else {
    ResetBuffer();
  }
  HideOnScreenKeyboard();
}

void CEditBox::CommitNumber() {
  const auto* record = GetValueRecord<GuiNumericLimits>();
  if (!record) return;
  const NumberLimits limits(*record, GetValueType());
  const GuiValue typed = TextToValue(buffer_, GetValueType(), display_);
  if (!typed.HasValue() || !limits.IsInRange(typed.Number())) {
    ResetBuffer();
    if (!GetView()->IsRemoved()) ReportInvalidInput(GetCallbackContext());
    return;
  }
  const uint64_t value = limits.SnapToStep(typed.Number());
  SetDisplayText(IntegerToText(value, GetValueType(), display_));
  ResetBuffer();
  if (GetView()->GetFocusable()) FireEvent(CTRL_EVENT_ACTIVATE, value);
}

void CEditBox::AutoCommit() {
  if (commitsOnLeaving_ && edited_ && IsEnabled()) Commit();
}

// ---- Pointer and focus.

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsEnabled()) return;
  const bool digitsOnly = IsNumeric() && display_ != GuiNumberDisplay::kHexadecimal;
  ShowOnScreenKeyboardForEditBox(digitsOnly ? OnScreenKeyboardMode::kNumeric : OnScreenKeyboardMode::kFull);
  UpdateStateVisuals();
}

void CEditBox::OnPointerUpOutside(const PointerEvent&) {
  // Moving the keyboard out of the way does not end the edit.
  if (!IsEnabled() || IsOnScreenKeyboardPressed()) return;
  const auto alive = KeepAlive();
  HideOnScreenKeyboard();
  AutoCommit();
  UpdateStateVisuals();
}

void CEditBox::OnFocusOut() {
  const auto alive = KeepAlive();
  CControl::OnFocusOut();
  if (buffer_.empty()) ResetBuffer();
  AutoCommit();
  UpdateStateVisuals();
  HideOnScreenKeyboard();
}

}  // namespace zentor
