// The IFR operators whose result depends on nothing but their operands.
#pragma once

#include "engine/ifr/expression_value.h"
#include "engine/ifr/opcode.h"

namespace zentor {

// Each pops the operands and gives the result; nothing when the opcode is not of its family.

// The four sized constants, arithmetic, comparisons, AND and OR.
std::optional<ExpressionValue> ApplyValueOperator(const Opcode& op, ExpressionStack& stack);
// Conversions, and the operators on text.
std::optional<ExpressionValue> ApplyStringOperator(const Opcode& op, ExpressionStack& stack);

// Negative, 0 or positive; nothing when the two cannot be compared.
std::optional<int> CompareExpressionValues(const ExpressionValue& left, const ExpressionValue& right);

}  // namespace zentor
