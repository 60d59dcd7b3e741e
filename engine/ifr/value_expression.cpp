#include <algorithm>
#include <utility>

#include "engine/ifr/expression.h"
#include "engine/ifr/operators.h"
#include "engine/ifr/question.h"
#include "engine/ifr/question_scope.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"

namespace zentor {
namespace {

using efi::IfrOp;
using Value = ExpressionValue;

size_t AccessWidth(const efi::IfrVarAccess& access) {
  return std::min(IfrTypeWidth(access.type), sizeof(uint64_t));
}

Value Get(const ControlRecord& control, const efi::IfrVarAccess& access) {
  const auto variable = FindFormSetVariableByVarStoreId(access.varStoreId, control);
  const auto number =
      variable ? GetQuestionNumber(*variable, access.varStoreInfo, AccessWidth(access)) : std::nullopt;
  return number ? Value{access.type, *number, {}} : Value::Undefined();
}

Value Set(const ControlRecord& control, const efi::IfrVarAccess& access, Value value) {
  const auto variable = FindFormSetVariableByVarStoreId(access.varStoreId, control);
  if (variable && value.type != efi::IfrType::kUndefined) {
    IgnoreError(SetQuestionNumber(*variable, access.varStoreInfo, AccessWidth(access), value.number));
  }
  return value;
}

// The scope holds pairs of constants: a key and its result.
Value Map(const Opcode& map, const Value& input) {
  const auto constant = [](const Opcode& op) {
    ExpressionStack noOperands;
    return ApplyValueOperator(op, noOperands).value_or(Value::Undefined());
  };
  for (Opcode key = map.next(); map.encloses(key); key = key.nextSibling().nextSibling()) {
    if (CompareExpressionValues(constant(key), input) == 0) return constant(key.nextSibling());
  }
  return Value::Undefined();
}

Value Not(Value value) { return value.IsBoolean() ? Value::Boolean(!value.IsTrue()) : value; }

// A condition that has no value chooses neither branch.
Value Conditional(ExpressionStack& stack) {
  const Value otherwise = stack.Pop();
  const Value then = stack.Pop();
  const Value condition = stack.Pop();
  if (condition.type == efi::IfrType::kUndefined) return Value::Undefined();
  return condition.IsTrue() ? then : otherwise;
}

// A question whose value could not be read has none to give.
Value OwnValue(const ControlRecord& control) {
  return IsUnreadableQuestion(control) ? Value::Undefined() : Value::Number(GetControlNumber(control));
}

std::optional<Value> Step(const ControlRecord& control, const Opcode& op, ExpressionStack& stack) {
  switch (op.code()) {
    case IfrOp::kNot: return Not(stack.Pop());
    case IfrOp::kGet: return Get(control, op.as<efi::IfrVarAccess>());
    case IfrOp::kSet: return Set(control, op.as<efi::IfrVarAccess>(), stack.Pop());
    case IfrOp::kMap: return Map(op, stack.Pop());
    case IfrOp::kConditional: return Conditional(stack);
    case IfrOp::kThis: return OwnValue(control);
    case IfrOp::kUndefined: return stack.Fail(EFI_ABORTED);
    default: return ApplyValueOperator(op, stack);
  }
}

}  // namespace

Value EvaluateValueExpression(const ControlRecord& control, const Opcode& first) {
  ExpressionStack stack;
  const Opcode end = first.nextSibling();
  for (Opcode op = first; op && op != end; op = op.is(IfrOp::kMap) ? op.nextSibling() : op.next()) {
    std::optional<Value> value = Step(control, op, stack);
    if (Failed(stack.status())) return Value::Undefined();
    if (value) stack.Push(std::move(*value));
  }
  return stack.Pop();
}

}  // namespace zentor
