#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "efi/protocols/unicode_collation.h"
#include "engine/ifr/operators.h"

namespace zentor {
namespace {

using efi::IfrOp;
using Value = ExpressionValue;

enum class NumberFormat : uint8_t { kUnsigned, kSigned, kLowerHex, kUpperHex };
enum class FindFormat : uint8_t { kMatchCase, kIgnoreCase };
enum class SpanStop : uint8_t { kInsideRange, kOutsideRange };

constexpr uint64_t kNotFound = ~uint64_t{0};
// DUP and CATENATE double a text, so a short expression could otherwise fill all memory.
constexpr size_t kMaxTextLength = 0x8000;

Value ExprToString(NumberFormat format, ExpressionStack& stack) {
  Value value = stack.Pop();
  if (value.IsString()) return value;
  if (value.IsBoolean()) return Value::Text(value.IsTrue() ? u"True" : u"False");
  if (!value.IsNumber() || format > NumberFormat::kUpperHex) return stack.Fail(EFI_UNSUPPORTED);
  if (format <= NumberFormat::kSigned) return Value::Text(Format(u"%d", static_cast<int64_t>(value.number)));
  return Value::Text(Format(format == NumberFormat::kLowerHex ? u"%x" : u"%X", value.number));
}

// Only the hexadecimal digits after "0x" count; a text without them is 0.
Value ExprToUint(ExpressionStack& stack) {
  const Value value = stack.Pop();
  if (value.IsScalar()) return Value::Number(value.number);
  if (!value.text) return stack.Fail(value.IsString() ? EFI_NOT_FOUND : EFI_UNSUPPORTED);
  constexpr std::u16string_view kPrefix = u"0X";
  const std::u16string text = ToUpper(*value.text);
  const size_t prefix = text.find(kPrefix);
  if (prefix == text.npos) return Value::Number(0);
  uint64_t number = 0;
  for (size_t i = prefix + kPrefix.size(); const auto digit = HexDigitValue(text[i]); ++i)
    number = number * 16 + *digit;
  return Value::Number(number);
}

Value ExprToBoolean(ExpressionStack& stack) {
  Value value = stack.Pop();
  if (value.IsScalar()) return Value::Boolean(value.number != 0);
  if (!value.IsString()) return value;
  if (!value.text) return stack.Fail(EFI_INVALID_PARAMETER);
  return *value.text == u"true" || *value.text == u"false" ? Value::Boolean(*value.text == u"true") : Value();
}

Value ExprChangeCase(IfrOp code, ExpressionStack& stack) {
  std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  efi::UnicodeCollation* collation = efi::LocateUnicodeCollation();
  if (!collation) return stack.Fail(EFI_NOT_FOUND);
  (code == IfrOp::kToLower ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  return Value::Text(std::move(text));
}

Value ExprMatch(ExpressionStack& stack) {
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string pattern = stack.PopText(EFI_UNSUPPORTED);
  efi::UnicodeCollation* collation = efi::LocateUnicodeCollation();
  if (!collation) return stack.Fail(EFI_NOT_FOUND);
  return Value::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

Value ExprCatenate(ExpressionStack& stack) {
  const std::u16string right = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string left = stack.PopText(EFI_UNSUPPORTED);
  return left.size() + right.size() <= kMaxTextLength ? Value::Text(left + right)
                                                      : stack.Fail(EFI_OUT_OF_RESOURCES);
}

Value ExprFind(FindFormat format, ExpressionStack& stack) {
  if (format > FindFormat::kIgnoreCase) return stack.Fail(EFI_UNSUPPORTED);
  const uint64_t start = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string part = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  if (start >= text.size()) return Value::Number(kNotFound);
  const size_t position =
      format == FindFormat::kMatchCase ? text.find(part, start) : ToUpper(text).find(ToUpper(part), start);
  return Value::Number(position == text.npos ? kNotFound : position);
}

Value ExprMid(ExpressionStack& stack) {
  const uint64_t length = stack.PopNumber(EFI_UNSUPPORTED);
  const uint64_t position = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  return Value::Text(position < text.size() ? text.substr(position, length) : u"");
}

// The delimiter is a whole text, not a set of characters.
Value ExprToken(ExpressionStack& stack) {
  uint64_t skipped = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string delimiter = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  size_t start = 0;
  for (; skipped > 0 && !delimiter.empty(); --skipped) {
    const size_t next = text.find(delimiter, start);
    if (next == text.npos) return Value::Text({});
    start = next + delimiter.size();
  }
  return Value::Text(text.substr(start, text.find(delimiter, start) - start));
}

bool IsInAnyRange(char16_t c, std::u16string_view pairs) {
  for (; pairs.size() >= 2; pairs.remove_prefix(2)) {
    if (c >= pairs[0] && c <= pairs[1]) return true;
  }
  return false;
}

Value ExprSpan(SpanStop stop, ExpressionStack& stack) {
  uint64_t position = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string ranges = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  if (position >= text.size()) return stack.Fail(EFI_UNSUPPORTED);
  while (position < text.size() && IsInAnyRange(text[position], ranges) != (stop == SpanStop::kInsideRange))
    ++position;
  return Value::Number(position);
}

}  // namespace

std::optional<Value> ApplyStringOperator(const Opcode& op, ExpressionStack& stack) {
  const uint8_t format = op.as<efi::IfrByteOperand>().operand;
  switch (op.code()) {
    case IfrOp::kToString: return ExprToString(NumberFormat{format}, stack);
    case IfrOp::kToUint: return ExprToUint(stack);
    case IfrOp::kToBoolean: return ExprToBoolean(stack);
    case IfrOp::kToLower:
    case IfrOp::kToUpper: return ExprChangeCase(op.code(), stack);
    case IfrOp::kMatch: return ExprMatch(stack);
    case IfrOp::kCatenate: return ExprCatenate(stack);
    case IfrOp::kFind: return ExprFind(FindFormat{format}, stack);
    case IfrOp::kMid: return ExprMid(stack);
    case IfrOp::kToken: return ExprToken(stack);
    case IfrOp::kSpan: return ExprSpan(SpanStop{format}, stack);
    case IfrOp::kLength: return Value::Number(stack.PopText(EFI_INVALID_PARAMETER).size());
    default: return std::nullopt;
  }
}

}  // namespace zentor
