#include "textui/setup/clock_control.h"

#include "base/format.h"
#include "engine/config_callbacks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "include/string_lookup.h"
#include "textui/number_text.h"
#include "textui/setup/control_overrides.h"
#include "textui/text_drawing.h"

namespace zentor {
namespace {

constexpr uint8_t kShortestMonth = 28;

}  // namespace

Status ClockControl::SetFocus(bool focus) {
  if (focus != focused) current_ = 0;
  return SetupControl::SetFocus(focus);
}

bool ClockControl::IsHit(const PointerEvent& pointer) const {
  return ControlOverridesInstalled() ? pointer.row == bounds.row : SetupControl::IsHit(pointer);
}

std::optional<efi::Time> ClockControl::Read() const {
  efi::Time time{};
  if (Failed(ReadDateTimeQuestion(record, time))) return std::nullopt;
  return time;
}

Status ClockControl::Write(const efi::Time& time) const { return WriteDateTimeQuestion(record, time); }

efi::Time ClockControl::WithField(efi::Time time, unsigned value) const {
  Values values = ValuesOf(time);
  values[current_] = value;
  Assign(time, values);
  return time;
}

std::u16string ClockControl::FieldText(const efi::Time& time, size_t field) const {
  const unsigned value = ValuesOf(time)[field];
  return fields_[field].digits == 2 ? FormatTwoDigits(value) : Format(u"%04d", value);
}

void ClockControl::DrawContent() {
  const std::optional<efi::Time> stored = Read();
  if (IsUnreadable() || !stored) return DrawUnreadable(true);
  DrawPrompt(Colors());
  const efi::Time& time = *stored;
  const uint8_t plain = focused ? attribute() : Colors();
  DrawRepeated(ValueColumn(), bounds.row, u' ', ValueWidth(), plain);
  int column = ValueColumn() + DrawString(ValueColumn(), bounds.row, u"[" + Lead(time), plain);
  for (size_t field = 0; field < fields_.size(); ++field) {
    const bool isCurrent = field == current_;
    column += DrawString(column, bounds.row, isCurrent && active ? typed_ : FieldText(time, field),
                         isCurrent ? Colors() : plain);
    DrawRepeated(column++, bounds.row, field + 1 < fields_.size() ? separator_ : u']', 1, plain);
  }
}

void ClockControl::Commit() {
  if (!std::exchange(active, false) || !KeepsTypedDigits()) return;
  const std::optional<efi::Time> now = Read();
  if (!now) return;
  SaveControlOldValue(&record);
  IgnoreError(Write(WithField(*now, static_cast<unsigned>(ParseNumberString(typed_, NumberBase::kDecimal)))));
  if (GetQuestionClockStorage(record.question) == efi::IfrClockStorage::kVarStore) IgnoreError(TellDriver());
  SaveControlOldValue(nullptr);
}

void ClockControl::Step(bool plus) {
  const Field& field = fields_[current_];
  const std::optional<efi::Time> now = Read();
  if (!now) return;
  const unsigned value = ValuesOf(*now)[current_];
  const unsigned next = value >= field.maximum ? field.minimum : value + 1;
  const unsigned previous = value <= field.minimum ? field.maximum : value - 1;
  WriteStepped(WithField(*now, plus ? next : previous), plus);
  typed_ = FieldText(Read().value_or(*now), current_);
  active = true;
}

// Digits enter from the right and push the oldest one out.
Status ClockControl::TypeDigit(char16_t digit) {
  const std::optional<efi::Time> now = Read();
  if (!now) return EFI_SUCCESS;
  if (!std::exchange(active, true)) typed_ = FieldText(*now, current_);
  typed_ += digit;
  typed_.erase(0, typed_.size() - fields_[current_].digits);
  return Draw();
}

Status ClockControl::OnInput(ActionData& action, KeyAction meaning) {
  if (action.type == ActionType::kKey) {
    if (meaning == KEY_ACTION_DIGIT) return TypeDigit(action.key.character);
    if (meaning == KEY_ACTION_ESC) return std::exchange(active, false) ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }
  Commit();
  switch (meaning) {
    case KEY_ACTION_TAB:
    case KEY_ACTION_ENTER: current_ = (current_ + 1) % fields_.size(); break;
    case KEY_ACTION_SHIFT_TAB: current_ = (current_ + fields_.size() - 1) % fields_.size(); break;
    case KEY_ACTION_PLUS:
    case KEY_ACTION_MINUS: Step(meaning == KEY_ACTION_PLUS); break;
    default: return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

DateControl::DateControl() : ClockControl({{{1, 12, 2}, {1, 31, 2}, {0, 9999, 4}}}, u'/') {}

Status DateControl::Draw() { return ControlOverridesInstalled() ? EFI_UNSUPPORTED : ClockControl::Draw(); }

bool DateControl::KeepsTypedDigits() const { return !ControlOverridesInstalled(); }

void DateControl::Assign(efi::Time& time, const Values& values) const {
  time.month = static_cast<uint8_t>(values[0]);
  time.day = static_cast<uint8_t>(values[1]);
  time.year = static_cast<uint16_t>(values[2]);
}

std::u16string DateControl::Lead(const efi::Time& time) const { return GetWeekdayName(time) + u" "; }

// The clock refuses a day that the month lacks, and a year beyond its range.
void DateControl::WriteStepped(efi::Time time, bool plus) {
  if (Succeeded(Write(time))) return;
  efi::Time repaired = time;
  if (plus) {
    repaired.day = 1;
    if (Succeeded(Write(repaired))) return;
  }
  while (!plus && repaired.day > kShortestMonth) {
    --repaired.day;
    if (Succeeded(Write(repaired))) return;
  }
  time.year += plus ? -1 : 1;
  IgnoreError(Write(time));
}

TimeControl::TimeControl() : ClockControl({{{0, 23, 2}, {0, 59, 2}, {0, 59, 2}}}, u':') {}

void TimeControl::Assign(efi::Time& time, const Values& values) const {
  time.hour = static_cast<uint8_t>(values[0]);
  time.minute = static_cast<uint8_t>(values[1]);
  time.second = static_cast<uint8_t>(values[2]);
}

}  // namespace zentor
