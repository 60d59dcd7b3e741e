#include "textui/setup/numeric_control.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "textui/setup/control_overrides.h"

namespace zentor {
namespace {

constexpr size_t kCharactersPerByte = 3;
constexpr size_t kShortestEditLength = 4;

NumberBase BaseOf(const Opcode& question) {
  switch (GetQuestionDisplay(question)) {
    case efi::IfrDisplay::kSigned: return NumberBase::kSignedDecimal;
    case efi::IfrDisplay::kUnsigned: return NumberBase::kDecimal;
    default: return NumberBase::kHexadecimal;
  }
}

}  // namespace

Status NumericControl::Initialize(const ControlRecord& control) {
  if (const Status status = EditControl::Initialize(control); Failed(status)) return status;
  width_ = GetQuestionValueWidth(record.question);
  if (width_ == 0 || width_ > sizeof(uint64_t)) return EFI_UNSUPPORTED;
  editLength_ = std::max(width_ * kCharactersPerByte, kShortestEditLength);
  base_ = BaseOf(record.question);
  minimum_ = FromStored(GetQuestionMinimum(record.question));
  maximum_ = FromStored(GetQuestionMaximum(record.question));
  step_ = GetQuestionStep(record.question);
  text_ = ToText(CurrentValue());
  return EFI_SUCCESS;
}

NumericControl::Number NumericControl::FromStored(uint64_t bits) const {
  const Number signBit = Number{1} << (8 * width_ - 1);
  return base_ == NumberBase::kSignedDecimal && (bits & signBit) ? bits - 2 * signBit : Number{bits};
}

// A value outside the limits shows as the default, brought inside them.
NumericControl::Number NumericControl::CurrentValue() const {
  const Number value = FromStored(GetControlNumber(record));
  if (InRange(value)) return value;
  const auto standard = GetQuestionNumber(record.variable, GetQuestionVarOffset(record), width_, true);
  return std::max(std::min(FromStored(standard.value_or(0)), maximum_), minimum_);
}

std::u16string NumericControl::ToText(Number value) const {
  if (value < 0) return Format(u"%d", static_cast<int64_t>(value));
  return Format(base_ == NumberBase::kHexadecimal ? u"%x" : u"%u", static_cast<uint64_t>(value));
}

bool NumericControl::IsDigitOfBase(char16_t character) const {
  return base_ == NumberBase::kHexadecimal ? HexDigitValue(character).has_value() : IsDigit(character);
}

// The leading digits count. Nothing when they overflow.
std::optional<NumericControl::Number> NumericControl::ParseText() const {
  std::u16string_view text = text_;
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  if (text_.empty() || (negative && text.find(u'-') != text.npos)) return minimum_;
  const auto end =
      std::find_if_not(text.begin(), text.end(), [this](char16_t c) { return IsDigitOfBase(c); });
  if (end == text.begin()) return 0;
  const auto magnitude = ParseUnsigned({text.begin(), end}, base_ == NumberBase::kHexadecimal ? 16 : 10);
  if (!magnitude) return std::nullopt;
  return negative ? -Number{*magnitude} : Number{*magnitude};
}

Status NumericControl::Draw() { return ControlOverridesInstalled() ? EFI_UNSUPPORTED : EditControl::Draw(); }

void NumericControl::DrawContent() {
  if (IsUnreadable()) return DrawUnreadable(false);
  if (!active) text_ = ToText(CurrentValue());
  EditControl::DrawContent();
}

void NumericControl::Store(Number value) {
  const auto bits = static_cast<uint64_t>(value);
  IgnoreError(WriteBack(BytesOf(bits).first(width_)));
}

void NumericControl::Commit() {
  const std::optional<Number> value = ParseText();
  active = false;
  if (value && InRange(*value)) {
    Store(*value);
  } else {
    ShowError(Confirmation::kInvalidInputRange);
  }
}

Status NumericControl::Step(bool plus) {
  if (step_ == 0) return EFI_UNSUPPORTED;
  const Number value = CurrentValue() + (plus ? step_ : -step_);
  if (InRange(value)) Store(value);
  return EFI_SUCCESS;
}

Status NumericControl::OnInput(ActionData& action, KeyAction meaning) {
  if (ControlOverridesInstalled()) return EFI_UNSUPPORTED;
  if (!active) text_ = ToText(CurrentValue());
  if (meaning == KEY_ACTION_ENTER) {
    Commit();
    return EFI_SUCCESS;
  }
  if (action.type != ActionType::kKey) return EFI_UNSUPPORTED;
  if (meaning == KEY_ACTION_PLUS || meaning == KEY_ACTION_MINUS) {
    if (!active) return Step(meaning == KEY_ACTION_PLUS);
    return base_ == NumberBase::kSignedDecimal ? EditControl::OnInput(action, meaning) : EFI_UNSUPPORTED;
  }
  const char16_t character = action.key.character;
  if (meaning == KEY_ACTION_BACKSPACE || meaning == KEY_ACTION_ESC || IsDigitOfBase(character)) {
    return EditControl::OnInput(action, meaning);
  }
  // Any other key ends the typing and is left to the frame, which may move the focus with it.
  if (active && !IsLetter(character) && !IsLockOrModifierKey(action.key)) Commit();
  return EFI_UNSUPPORTED;
}

}  // namespace zentor
