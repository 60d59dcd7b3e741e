#include "engine/ifr/expression_value.h"

#include <utility>

namespace zentor {

ExpressionValue ExpressionStack::Pop() {
  if (values_.empty()) return Fail(EFI_ACCESS_DENIED);
  ExpressionValue value = std::move(values_.back());
  values_.pop_back();
  return value;
}

uint64_t ExpressionStack::PopNumber(Status wrongType) {
  const ExpressionValue value = Pop();
  return value.IsNumber() ? value.number : Fail(wrongType).number;
}

std::u16string ExpressionStack::PopText(Status wrongType) {
  ExpressionValue value = Pop();
  if (!value.text) Fail(value.IsString() ? EFI_NOT_FOUND : wrongType);
  return std::move(value.text).value_or(u"");
}

ExpressionValue ExpressionStack::Fail(Status status) {
  if (Succeeded(status_)) status_ = status;
  return ExpressionValue::Undefined();
}

}  // namespace zentor
