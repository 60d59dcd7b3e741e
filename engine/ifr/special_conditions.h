// A form marks a control as special (an exit item, a boot device, a template for a list) by putting it
// inside a condition that compares a question on one of the special variables with a constant.
#pragma once

#include <optional>

#include "engine/setup_tables.h"

namespace zentor {

inline constexpr uint16_t kNotSpecialControl = 0xFFFE;
inline constexpr uint16_t kTemplateControl = 0xFFFF;  // The control stands for a generated list.

struct SpecialCondition {
  const SpecialVariableRecord* record = nullptr;
  VariableIndex variable = 0;  // The special variable; a template's instance count is its first u16.
  uint16_t value = 0;          // The constant.
  Opcode comparison;
};

std::optional<SpecialCondition> FindConditionSpecialRecord(const ControlRecord& control);

// The constant, or kNotSpecialControl.
uint16_t GetSpecialControlValue(const ControlRecord& control);
// Makes a clone of a template its instance number `value`.
void SetSpecialControlValue(ControlRecord& clone, uint16_t value);

// The variable of the question that the control's outermost condition compares; 0 when there is none.
VariableIndex GetConditionVariable(const ControlRecord& control);

}  // namespace zentor
