#include "textui/setup/control_type_map.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "engine/value_cache.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "textui/setup/clock_control.h"
#include "textui/setup/numeric_control.h"
#include "textui/setup/ordered_list_control.h"
#include "textui/setup/statement_controls.h"
#include "textui/setup/text_question_controls.h"
#include "textui/setup/ui_application.h"

namespace zentor {
namespace {

const ControlRecord& RecordOf(UiObject& sender) { return static_cast<UiControl&>(sender).record; }

void NoteChange(const ControlRecord& control, Status written) {
  if (Succeeded(written) && control.resetRequired) gResetRequired = true;
}

void OnQuestionValueChanged(UiObject& sender, const ControlCallbackData* data) {
  if (data) NoteChange(RecordOf(sender), SetQuestionValue(data->variable, data->offset, data->value));
}

// Other drivers' passwords go to them as they were typed.
Status StorePassword(const ControlRecord& control, std::u16string_view text) {
  if (const Status drive = SetHddPasswordFromControl(control, text); drive != EFI_UNSUPPORTED) return drive;
  if (!IsPasswordQuestion(control)) return SetControlValue(control, std::as_bytes(std::span(text)));
  return SetControlValue(control, EncodePasswordCopy(text, GetQuestionValueWidth(control.question)));
}

void OnPasswordEntered(UiObject& sender, const ControlCallbackData* data) {
  if (!data) return;
  std::u16string text = ByteReader(data->value).Utf16(data->value.size() / sizeof(char16_t));
  const Status status = StorePassword(RecordOf(sender), text);
  Wipe(text);
  NoteChange(RecordOf(sender), status);
  if (Failed(status)) ShowMessageBoxById(ConfirmRecord(Confirmation::kInvalidPassword), MsgBoxType::kOk);
}

template <typename Control>
std::unique_ptr<SetupControl> Create(UiObject::Callback callback = {}) {
  auto control = std::make_unique<Control>();
  control->SetCallback(std::move(callback));
  return control;
}

}  // namespace

std::unique_ptr<SetupControl> CreateSetupControl(ControlType type, UiApplication& application) {
  switch (type) {
    case ControlType::kGoto:
      return Create<SubmenuControl>([&application](UiObject& sender, const ControlCallbackData* data) {
        if (data) application.OnSubmenuSelected(data->targetPage, RecordOf(sender).targetQuestionId);
      });
    case ControlType::kLabel: return Create<LabelControl>();
    case ControlType::kText: return Create<TextControl>();
    case ControlType::kString: return Create<StringControl>(OnQuestionValueChanged);
    case ControlType::kDate: return Create<DateControl>();
    case ControlType::kTime: return Create<TimeControl>();
    case ControlType::kOneOf:
    case ControlType::kCheckBox: return Create<OneOfControl>(OnQuestionValueChanged);
    case ControlType::kNumeric: return Create<NumericControl>(OnQuestionValueChanged);
    case ControlType::kOrderedList: return Create<OrderedListControl>(OnQuestionValueChanged);
    case ControlType::kPassword: return Create<PasswordControl>(OnPasswordEntered);
    case ControlType::kAction: return Create<ActionControl>();
    case ControlType::kResetButton: return Create<ResetButtonControl>();
    default: return nullptr;
  }
}

}  // namespace zentor
