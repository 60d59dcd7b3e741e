// Evaluates the postfix expressions of a form against the value cache. The control that an expression
// belongs to supplies the form set, the page on which questions are looked up first, and THIS.
#pragma once

#include "engine/ifr/expression_value.h"
#include "engine/setup_tables.h"

namespace zentor {

// The expression after `introducer`: a condition, a check, a VALUE or a RULE. Any other opcode gives a
// result of type kOther. An expression that reads a question whose value could not be read is undefined:
// EFI_SUCCESS with a result of type kUndefined.
Status EvaluateExpression(const ControlRecord& control, const Opcode& introducer, ExpressionValue& result);

// The smaller language of a question's READ and WRITE, which has GET, SET and MAP and passes over the
// opcodes it does not know. The result is undefined when nothing could be computed.
ExpressionValue EvaluateValueExpression(const ControlRecord& control, const Opcode& first);

}  // namespace zentor
