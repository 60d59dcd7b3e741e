#include "textui/setup/edit_control.h"

#include "base/byte_writer.h"
#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {

Status EditControl::Initialize(const ControlRecord& control) {
  if (const Status status = SetupControl::Initialize(control); Failed(status)) return status;
  editLength_ = GetQuestionValueWidth(record.question) / sizeof(char16_t);
  text_ = GetControlText(record);
  return EFI_SUCCESS;
}

void EditControl::DrawContent() {
  DrawPrompt(Colors());
  const UiColors colors = QueryUiColors();
  const uint8_t fieldColors = focused ? colors.editForeground | colors.editBackground : Colors();
  const int fieldWidth = std::min(static_cast<int>(editLength_), ValueWidth());
  DrawRepeated(ValueColumn(), bounds.row, u' ', fieldWidth, fieldColors);
  DrawString(ValueColumn(), bounds.row, CutToWidth(text_, fieldWidth), fieldColors);
}

Status EditControl::OnInput(ActionData& action, KeyAction meaning) {
  if (action.type != ActionType::kKey) return EFI_UNSUPPORTED;
  switch (meaning) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_RIGHT: return active ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case KEY_ACTION_UP:
    case KEY_ACTION_DOWN:
    case KEY_ACTION_ESC: return CancelTyping();
    case KEY_ACTION_ENTER: return Accept();
    case KEY_ACTION_BACKSPACE: return Erase();
    default: return Type(action.key);
  }
}

void EditControl::BeginTyping() {
  if (!active) backup_ = text_;
  active = true;
}

Status EditControl::CancelTyping() {
  if (!active) return EFI_UNSUPPORTED;
  text_ = backup_;
  active = false;
  return EFI_SUCCESS;
}

Status EditControl::Accept() {
  Bytes value = ByteWriter().Utf16(text_).Take();
  value.resize(GetQuestionValueWidth(record.question));
  active = false;
  ReportValue(value);
  return EFI_SUCCESS;
}

Status EditControl::Erase() {
  if (text_.empty()) return EFI_UNSUPPORTED;
  BeginTyping();
  text_.pop_back();
  return EFI_SUCCESS;
}

// The first character replaces the whole text.
Status EditControl::Type(const KeyActionRecord& key) {
  if (key.scanCode != 0 || key.character == 0 || record.type != ControlType::kNumeric) return EFI_UNSUPPORTED;
  if (active && text_.size() >= editLength_) return EFI_UNSUPPORTED;
  if (!active) {
    BeginTyping();
    text_.clear();
  }
  text_ += key.character;
  return EFI_SUCCESS;
}

}  // namespace zentor
