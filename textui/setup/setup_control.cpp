/*
 * Provides the common frame of the setup controls: it sorts incoming actions, lays out prompt and
 * value, and carries changed values outwards. HandleAction sends ticks to OnTick and passes other
 * input to OnInput only when the control may be edited. Draw leaves the content to the derived
 * class and then marks the rows as changed. Derived controls hand an edited value to WriteBack,
 * which saves the old one, notifies the frame and calls the driver, in that order.
 */
#include "textui/setup/setup_control.h"

#include "data/string_ids.h"
#include "engine/config_callbacks.h"
#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "include/string_lookup.h"
#include "include/text_setup.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {

SetupControl::SetupControl() {
  const UiColors colors = QueryUiColors();
  SetAttributes(colors.unselectedForeground, colors.unselectedBackground);
  // Kept apart from the base's attributes, so that Colors can switch the foreground by focus over
  // the same background.
  focusForeground_ = colors.selectedForeground;
}

Status SetupControl::Initialize(const ControlRecord& control) {
  if (const Status status = UiControl::Initialize(control); Failed(status)) return status;
  // The question's own help is only a fallback for a record that brings none.
  if (record.helpId == 0) record.helpId = GetQuestionHelpId(record.question);
  refreshCountdown_ = record.refreshInterval;
  return EFI_SUCCESS;
}

Status SetupControl::SetFocus(bool focus) {
  if (!focus) active = false;
  return UiControl::SetFocus(focus);
}

int SetupControl::GetControlHeight(const FrameDescriptor&) { return CountLines(Prompt(), PromptWidth()); }

Status SetupControl::Draw() {
  if (!IsVisible()) return EFI_UNSUPPORTED;
  DrawContent();
  MarkOwnRowsDirty();
  return EFI_SUCCESS;
}

Status SetupControl::HandleAction(ActionData& action) {
  // Ticks come before the focus and read-only tests, so a control that cannot be edited is still
  // refreshed.
  if (action.type == ActionType::kTimer) return OnTick();
  if (action.type == ActionType::kNone || !focused || record.readOnly || IsUnreadable())
    return EFI_UNSUPPORTED;
  KeyAction meaning = action.Meaning();
  if (action.type == ActionType::kMouse && meaning == KEY_ACTION_ENTER && !IsHit(action.pointer)) {
    // A click elsewhere must not count as Enter on the focused control, but the action still
    // reaches OnInput, where an open popup can use it.
    meaning = KEY_ACTION_NONE;
  }
  return OnInput(action, meaning);
}

Status SetupControl::OnTick() {
  // CountDown stands last, so the countdown pauses during editing instead of running out
  // unnoticed.
  if (active || (gSetupApp && gSetupApp->PageHasActiveControl()) || !CountDown()) return EFI_UNSUPPORTED;
  IgnoreError(RefreshControlValue(record));
  return EFI_SUCCESS;
}

bool SetupControl::CountDown() {
  // With an interval of 3 the third tick returns true and the count starts again. An interval of 0
  // returns before the decrement, which would otherwise wrap the unsigned counter.
  if (record.refreshInterval == 0 || --refreshCountdown_ != 0) return false;
  refreshCountdown_ = record.refreshInterval;
  return true;
}

std::u16string SetupControl::Prompt() const {
  return prompt_ ? *prompt_ : GetHiiString(record.formSet, record.promptId);
}

// The starting column is taken off, so a prompt at column 2 with a prompt width of 30 gets 28
// cells.
int SetupControl::PromptWidth() const { return gScreenLayout.promptWidth - bounds.column; }

int SetupControl::ValueWidth() const {
  return bounds.width + gScreenLayout.valueWrapMargin - gScreenLayout.promptWidth;
}

uint8_t SetupControl::Colors() const {
  // Graying out wins over the focus.
  if (IsGrayedOut()) return kGrayedOutText | background;
  return (focused ? focusForeground_ : foreground) | background;
}

bool SetupControl::IsUnreadable() const { return IsUnreadableQuestion(record); }

std::u16string SetupControl::UnreadableText(bool bracketed) {
  const std::u16string text = GetHiiString(StringId::kValueUnreadable);
  return bracketed ? u"[" + text + u"]" : text;
}

void SetupControl::DrawUnreadable(bool bracketed) const {
  DrawPrompt(Colors());
  DrawRepeated(ValueColumn(), bounds.row, u' ', ValueWidth(), Colors());
  DrawText(ValueColumn(), ValueWidth(), UnreadableText(bracketed), Colors());
}

int SetupControl::CountLines(std::u16string_view text, int width) {
  // An empty text still takes one row, so no control gets a height of zero.
  return std::max(static_cast<int>(WordWrapString(text, width).size()), 1);
}

void SetupControl::DrawText(int column, int width, std::u16string_view text, uint8_t colors) const {
  if (bounds.height > 1) return DrawMultiLineString(column, bounds.row, width, bounds.height, text, colors);
  DrawString(column, bounds.row, CutToWidth(text, width), colors);
}

void SetupControl::ReportValue(ByteSpan value) {
  const ControlCallbackData data{
      .variable = record.variable, .offset = GetQuestionVarOffset(record), .value = value};
  Notify(&data);
}

Status SetupControl::TellDriver() { return record.hasCallback ? InvokeConfigCallback(record) : EFI_SUCCESS; }

Status SetupControl::WriteBack(ByteSpan value) {
  // The old value has to be saved before the frame's callback can replace it. The status returned
  // is the driver's alone.
  SaveControlOldValue(&record);
  ReportValue(value);
  return TellDriver();
}

void SetupControl::ShowError(Confirmation message) {
  ShowMessageBoxById(ConfirmRecord(message), MsgBoxType::kOk);
}

}  // namespace zentor
