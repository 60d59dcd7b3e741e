// A NUMERIC question: typed in decimal or hexadecimal, or stepped with + and -, within its limits.
#pragma once

#include "textui/number_text.h"
#include "textui/setup/edit_control.h"

namespace zentor {

// Once the control overrides are installed it draws nothing and only refreshes its question.
class NumericControl : public EditControl {
 public:
  Status Initialize(const ControlRecord& control) override;
  Status Draw() override;

 protected:
  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;

 private:
  // Holds every signed and unsigned 64-bit value, so that no comparison or step can wrap.
  using Number = __int128;

  Number FromStored(uint64_t bits) const;
  bool InRange(Number value) const { return value >= minimum_ && value <= maximum_; }
  Number CurrentValue() const;
  std::u16string ToText(Number value) const;
  std::optional<Number> ParseText() const;
  bool IsDigitOfBase(char16_t character) const;

  void Commit();
  void Store(Number value);
  Status Step(bool plus);

  size_t width_ = 1;
  NumberBase base_ = NumberBase::kHexadecimal;
  Number minimum_ = 0;
  Number maximum_ = 0;
  Number step_ = 0;
};

}  // namespace zentor
