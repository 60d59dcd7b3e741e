// DATE and TIME questions: three fields after the prompt, changed one at a time with + and - or by
// typing digits. The control is active while a field holds typed digits.
#pragma once

#include <optional>

#include <array>

#include "textui/setup/setup_control.h"

namespace zentor {

class ClockControl : public SetupControl {
 public:
  Status SetFocus(bool focus) override;

 protected:
  struct Field {
    unsigned minimum;
    unsigned maximum;
    size_t digits;
  };
  using Fields = std::array<Field, 3>;
  using Values = std::array<unsigned, 3>;

  ClockControl(const Fields& fields, char16_t separator) : fields_(fields), separator_(separator) {}

  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;
  bool IsHit(const PointerEvent& pointer) const override;

  virtual Values ValuesOf(const efi::Time& time) const = 0;
  virtual void Assign(efi::Time& time, const Values& values) const = 0;
  // What stands between the bracket and the first field.
  virtual std::u16string Lead(const efi::Time&) const { return {}; }
  // Writes the time that + or - has led to.
  virtual void WriteStepped(efi::Time time, bool) { IgnoreError(Write(time)); }
  virtual bool KeepsTypedDigits() const { return true; }

  Status Write(const efi::Time& time) const;

 private:
  // Nothing when the store cannot be read: then nothing is shown as its value, and nothing is written.
  std::optional<efi::Time> Read() const;
  efi::Time WithField(efi::Time time, unsigned value) const;
  std::u16string FieldText(const efi::Time& time, size_t field) const;
  void Commit();
  void Step(bool plus);
  Status TypeDigit(char16_t digit);

  const Fields fields_;
  const char16_t separator_;
  size_t current_ = 0;
  std::u16string typed_;
};

// Once the control overrides are installed it draws nothing, and only + and - change the date.
class DateControl : public ClockControl {
 public:
  DateControl();
  Status Draw() override;

 private:
  Values ValuesOf(const efi::Time& time) const override { return {time.month, time.day, time.year}; }
  void Assign(efi::Time& time, const Values& values) const override;
  std::u16string Lead(const efi::Time& time) const override;
  void WriteStepped(efi::Time time, bool plus) override;
  bool KeepsTypedDigits() const override;
};

class TimeControl : public ClockControl {
 public:
  TimeControl();

 private:
  Values ValuesOf(const efi::Time& time) const override { return {time.hour, time.minute, time.second}; }
  void Assign(efi::Time& time, const Values& values) const override;
};

}  // namespace zentor
