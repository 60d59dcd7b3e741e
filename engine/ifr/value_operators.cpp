#include "base/byte_reader.h"
#include "engine/ifr/operators.h"
#include "engine/ifr/question_scope.h"

namespace zentor {
namespace {

using efi::IfrOp;
using efi::IfrType;

constexpr uint64_t kShiftMask = 63;

ExpressionValue Constant(const Opcode& op, IfrType type) {
  return {type, LoadLittleEndian(ByteReader(op.tail<efi::IfrHeader>()).Bytes(IfrTypeWidth(type))), {}};
}

// Factors and divisors count with their low 32 bits only.
std::optional<uint64_t> Calculate(IfrOp code, uint64_t left, uint64_t right) {
  const auto narrow = static_cast<uint32_t>(right);
  switch (code) {
    case IfrOp::kBitwiseAnd: return left & right;
    case IfrOp::kBitwiseOr: return left | right;
    case IfrOp::kShiftLeft: return left << (right & kShiftMask);
    case IfrOp::kShiftRight: return left >> (right & kShiftMask);
    case IfrOp::kAdd: return left + right;
    case IfrOp::kSubtract: return left - right;
    case IfrOp::kMultiply: return left * narrow;
    default:
      if (narrow == 0) return std::nullopt;
      return code == IfrOp::kDivide ? left / narrow : left % narrow;
  }
}

ExpressionValue Arithmetic(IfrOp code, ExpressionStack& stack) {
  const ExpressionValue right = stack.Pop();
  const ExpressionValue left = stack.Pop();
  const auto result =
      left.IsScalar() && right.IsScalar() ? Calculate(code, left.number, right.number) : std::nullopt;
  return result ? ExpressionValue::Number(*result) : stack.Fail(EFI_INVALID_PARAMETER);
}

bool Holds(IfrOp code, int order) {
  switch (code) {
    case IfrOp::kEqual: return order == 0;
    case IfrOp::kNotEqual: return order != 0;
    case IfrOp::kGreaterThan: return order > 0;
    case IfrOp::kGreaterEqual: return order >= 0;
    case IfrOp::kLessThan: return order < 0;
    default: return order <= 0;
  }
}

ExpressionValue Comparison(IfrOp code, ExpressionStack& stack) {
  const ExpressionValue right = stack.Pop();
  const ExpressionValue left = stack.Pop();
  const bool comparable = right.IsNumber() || right.IsBoolean() || right.IsString();
  const auto order = comparable ? CompareExpressionValues(left, right) : std::nullopt;
  return order ? ExpressionValue::Boolean(Holds(code, *order)) : stack.Fail(EFI_INVALID_PARAMETER);
}

ExpressionValue Logic(IfrOp code, ExpressionStack& stack) {
  const ExpressionValue right = stack.Pop();
  const ExpressionValue left = stack.Pop();
  if (!left.IsBoolean() || !right.IsBoolean()) return stack.Fail(EFI_INVALID_PARAMETER);
  return ExpressionValue::Boolean(code == IfrOp::kAnd ? left.IsTrue() && right.IsTrue()
                                                      : left.IsTrue() || right.IsTrue());
}

}  // namespace

std::optional<ExpressionValue> ApplyValueOperator(const Opcode& op, ExpressionStack& stack) {
  switch (op.code()) {
    case IfrOp::kUint8: return Constant(op, IfrType::kUint8);
    case IfrOp::kUint16: return Constant(op, IfrType::kUint16);
    case IfrOp::kUint32: return Constant(op, IfrType::kUint32);
    case IfrOp::kUint64: return Constant(op, IfrType::kUint64);
    case IfrOp::kBitwiseAnd:
    case IfrOp::kBitwiseOr:
    case IfrOp::kShiftLeft:
    case IfrOp::kShiftRight:
    case IfrOp::kAdd:
    case IfrOp::kSubtract:
    case IfrOp::kMultiply:
    case IfrOp::kDivide:
    case IfrOp::kModulo: return Arithmetic(op.code(), stack);
    case IfrOp::kEqual:
    case IfrOp::kNotEqual:
    case IfrOp::kGreaterThan:
    case IfrOp::kGreaterEqual:
    case IfrOp::kLessThan:
    case IfrOp::kLessEqual: return Comparison(op.code(), stack);
    case IfrOp::kAnd:
    case IfrOp::kOr: return Logic(op.code(), stack);
    default: return std::nullopt;
  }
}

std::optional<int> CompareExpressionValues(const ExpressionValue& left, const ExpressionValue& right) {
  if (left.IsScalar() && right.IsScalar()) return (left.number > right.number) - (left.number < right.number);
  if (!left.IsString() || !right.IsString()) return std::nullopt;
  if (left.number != 0 && left.number == right.number) return 0;
  if (!left.text || !right.text) return std::nullopt;
  return left.text->compare(*right.text);
}

}  // namespace zentor
