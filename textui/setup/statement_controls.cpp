/*
 * Draws the items of a page that hold no editable value and carries out what Enter does on them.
 * LabelControl turns Enter into Activate, which the links and buttons override with their own
 * action. A link changes the page first and asks the driver afterwards, so a refusal has to lead
 * back.
 */
#include "textui/setup/statement_controls.h"

#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/ifr/control_defaults.h"
#include "engine/ifr/question.h"
#include "engine/save.h"
#include "engine/special_controls.h"
#include "textui/text_drawing.h"

namespace zentor {

TextControl::TextControl() { foreground = kGrayedOutText; }

std::u16string TextControl::SecondText() const {
  return GetHiiString(record.formSet, record.question.as<efi::IfrText>().secondText);
}

int TextControl::GetControlHeight(const FrameDescriptor& frame) {
  return std::max(SetupControl::GetControlHeight(frame), CountLines(SecondText(), ValueWidth()));
}

void TextControl::DrawContent() {
  // A separator prompt becomes a line across the whole control, and its second text is not drawn.
  if (Prompt() == kSeparatorPrompt)
    return DrawRepeated(bounds.column, bounds.row, kHorizontalLine, bounds.width, Colors());
  DrawPrompt(Colors());
  DrawText(ValueColumn(), ValueWidth(), SecondText(), Colors());
}

Status LabelControl::OnInput(ActionData&, KeyAction meaning) {
  return meaning == KEY_ACTION_ENTER ? Activate() : EFI_UNSUPPORTED;
}

Status LabelControl::Activate() {
  Notify(nullptr);
  return EFI_SUCCESS;
}

void SubmenuControl::DrawContent() {
  // The triangle stands in the margin to the left of the control's own bounds.
  DrawRepeated(bounds.column - gScreenLayout.controlMargin, bounds.row, kRightTriangle, 1, Colors());
  DrawPrompt(Colors());
}

void SubmenuControl::GoTo(PageNumber page) {
  const ControlCallbackData data{.targetPage = page};
  Notify(&data);
}

Status SubmenuControl::Activate() {
  GoTo(record.targetPage);
  const Status status = TellDriver();
  // EFI_UNSUPPORTED from the driver is no refusal. Any other failure returns to the page the link
  // stands on.
  if (status == EFI_SUCCESS || status == EFI_UNSUPPORTED) {
    ExecuteSpecialControl(record);
  } else {
    GoTo(record.page);
  }
  return EFI_SUCCESS;
}

Status ResetButtonControl::Activate() {
  // The opcode is checked before the question is read as a reset button.
  if (!record.question.is(efi::IfrOp::kResetButton)) return EFI_UNSUPPORTED;
  return ApplyDefaultStore(record, record.question.as<efi::IfrResetButton>().defaultId);
}

Status ActionControl::Activate() {
  if (record.resetRequired) gResetRequired = true;
  IgnoreError(ProcessRefConfigRequest(record));
  // Saved before TellDriver, whose callback may change the value.
  SaveControlOldValue(&record);
  IgnoreError(TellDriver());
  return EFI_SUCCESS;
}

Status ActionControl::OnTick() {
  if (!CountDown()) return EFI_UNSUPPORTED;
  // An action that is not polled still reports success when its interval runs out.
  return record.hasCallback && IsPolledAction(record) ? InvokeRefCallback(record) : EFI_SUCCESS;
}

}  // namespace zentor
