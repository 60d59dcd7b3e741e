// Whether a control is shown, grayed out or hidden just now, and the forms' own checks of their values.
#pragma once

#include <vector>

#include "engine/setup_tables.h"

namespace zentor {

enum class ConditionState : uint8_t {
  kNone = 0,
  kSuppressed = 1,
  kGrayedOut = 3,
  kInconsistent = 4,
  kNoSubmit = 5,
};

// Nothing is cached, and a question that computes its value from an expression is updated on the way.
ConditionState GetControlConditionState(const ControlRecord& control);
ConditionState GetOptionConditionState(const ControlRecord& control, const Opcode& conditionStart,
                                       const Opcode& option);
// The option is suppressed only because a condition around it read a value that could not be read: no
// condition that could be evaluated hides it.
bool IsOptionUndetermined(const ControlRecord& control, const Opcode& conditionStart, const Opcode& option);

// Both show the form's error text for the first check that holds, and answer whether there was one.
bool ShowInconsistencyError(const PageRecord& page);
bool CheckNoSubmitConditions();

// The value of the question's DEFAULT expression, in the question's width; empty when it has none.
Bytes EvaluateDefaultValue(const ControlRecord& control);

// SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF.
bool IsCondition(const Opcode& op);
// The conditions from `start` on whose scopes hold `target`, outermost first.
std::vector<Opcode> ListEnclosingConditions(const Opcode& start, const Opcode& target);

}  // namespace zentor
