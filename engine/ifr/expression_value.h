// The values that IFR expressions compute with, and the stack on which operators find them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "efi/ifr.h"

namespace zentor {

struct ExpressionValue {
  static ExpressionValue Number(uint64_t number) { return {efi::IfrType::kUint64, number, {}}; }
  static ExpressionValue Boolean(bool truth) { return {efi::IfrType::kBoolean, truth, {}}; }
  static ExpressionValue Text(std::u16string text) { return {efi::IfrType::kString, 0, std::move(text)}; }
  static ExpressionValue Undefined() { return {efi::IfrType::kUndefined, 0, {}}; }

  bool IsNumber() const { return type <= efi::IfrType::kUint64; }
  // A number, a boolean, a time or a date.
  bool IsScalar() const { return type <= efi::IfrType::kDate; }
  bool IsBoolean() const { return type == efi::IfrType::kBoolean; }
  bool IsString() const { return type == efi::IfrType::kString; }
  bool IsTrue() const { return static_cast<uint8_t>(number) != 0; }

  efi::IfrType type = efi::IfrType::kOther;
  uint64_t number = 0;                 // Of a string, its id; 0 for a computed one.
  std::optional<std::u16string> text;  // Of a string, unless the form set lacks it.
};

// After the first failure nothing more is to be trusted, so an operator pops all it needs and the
// evaluator checks once.
class ExpressionStack {
 public:
  Status status() const { return status_; }
  size_t size() const { return values_.size(); }

  void Push(ExpressionValue value) { values_.push_back(std::move(value)); }
  // EFI_ACCESS_DENIED when the stack is empty.
  ExpressionValue Pop();
  // These fail with `wrongType` for any other type; a text that is missing is EFI_NOT_FOUND.
  uint64_t PopNumber(Status wrongType);
  std::u16string PopText(Status wrongType);

  // Keeps the first failure. Returns a value for the operator to hand back.
  ExpressionValue Fail(Status status);

 private:
  std::vector<ExpressionValue> values_;
  Status status_ = EFI_SUCCESS;
};

}  // namespace zentor
