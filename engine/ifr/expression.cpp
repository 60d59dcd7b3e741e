#include "engine/ifr/expression.h"

#include <utility>

#include "base/byte_reader.h"
#include "engine/config_routing.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/operators.h"
#include "engine/ifr/question.h"
#include "engine/ifr/ref_targets.h"
#include "engine/question_values.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using efi::IfrOp;
using efi::IfrType;
using Value = ExpressionValue;

constexpr uint16_t kUefiVersion = 0x0231;
constexpr uint64_t kMaxId = 0xFFFF;
// Rules may refer to each other, and to themselves.
constexpr unsigned kMaxRuleCalls = 64;

bool IsCheck(const ControlRecord& control) {
  return control.type == ControlType::kInconsistentIf || control.type == ControlType::kNoSubmitIf;
}

bool IntroducesExpression(const Opcode& op) {
  return IsCondition(op) || op.is(IfrOp::kInconsistentIf) || op.is(IfrOp::kNoSubmitIf) ||
         op.is(IfrOp::kValue) || op.is(IfrOp::kRule);
}

class Evaluator {
 public:
  Evaluator(const ControlRecord& control, unsigned& ruleCalls) : control_(control), ruleCalls_(ruleCalls) {}

  // The expression ends at the first opcode that is none of its kind.
  Status Run(const Opcode& introducer, Value& result) {
    result = {};
    if (!IntroducesExpression(introducer)) return EFI_SUCCESS;
    const Status status = Compute(introducer, result);
    if (!undefined_) return status;
    result = Value::Undefined();
    return EFI_SUCCESS;
  }

 private:
  Status Compute(const Opcode& introducer, Value& result) {
    for (Opcode op = introducer.next(); std::optional<Value> value = Step(op); op = op.next()) {
      if (Failed(stack_.status()) || ambiguous_ || undefined_) return stack_.status();
      stack_.Push(std::move(*value));
    }
    if (stack_.size() > 1) return EFI_INVALID_PARAMETER;
    Value last = stack_.Pop();
    if (Succeeded(stack_.status())) result = std::move(last);
    return stack_.status();
  }

  std::optional<Value> Step(const Opcode& op) {
    switch (op.code()) {
      case IfrOp::kTrue: return Value::Boolean(true);
      case IfrOp::kFalse: return Value::Boolean(false);
      case IfrOp::kZero: return Value{IfrType::kUint8, 0, {}};
      case IfrOp::kOne: return Value{IfrType::kUint8, 1, {}};
      case IfrOp::kOnes: return Value::Number(~uint64_t{0});
      case IfrOp::kVersion: return Value{IfrType::kUint16, kUefiVersion, {}};
      case IfrOp::kUndefined: return Value();
      case IfrOp::kNot: return Value::Boolean(!PopBoolean());
      case IfrOp::kBitwiseNot: return Complement();
      case IfrOp::kConditional: return Conditional();
      case IfrOp::kDup: return Duplicate();
      case IfrOp::kEqIdVal: return EqualsConstant(op.as<efi::IfrEqIdVal>());
      case IfrOp::kEqIdId: return EqualsQuestion(op.as<efi::IfrEqIdId>());
      case IfrOp::kEqIdValList: return EqualsAny(op);
      case IfrOp::kQuestionRef1: return Value::Number(QuestionNumber(op.as<efi::IfrIdOperand>().id));
      case IfrOp::kQuestionRef2: return Value::Number(QuestionNumber(PopId()));
      case IfrOp::kQuestionRef3: return ForeignQuestion(op.as<efi::IfrQuestionRef3>());
      case IfrOp::kThis: return OwnQuestion();
      case IfrOp::kRuleRef: return Rule(op.as<efi::IfrByteOperand>().operand);
      case IfrOp::kStringRef1: return StringWithId(op.as<efi::IfrIdOperand>().id);
      case IfrOp::kStringRef2: return Value::Text(GetHiiString(control_.formSet, PopId()));
      default: break;
    }
    std::optional<Value> value = ApplyValueOperator(op, stack_);
    return value ? value : ApplyStringOperator(op, stack_);
  }

  bool PopBoolean() {
    const Value value = stack_.Pop();
    return (value.IsBoolean() ? value : stack_.Fail(EFI_INVALID_PARAMETER)).IsTrue();
  }

  uint16_t PopId() {
    const uint64_t id = stack_.PopNumber(EFI_NOT_FOUND);
    if (id > kMaxId) stack_.Fail(EFI_NOT_FOUND);
    return static_cast<uint16_t>(id);
  }

  Value Complement() {
    const Value value = stack_.Pop();
    return value.IsScalar() ? Value::Number(~value.number) : stack_.Fail(EFI_INVALID_PARAMETER);
  }

  Value Conditional() {
    const Value otherwise = stack_.Pop();
    const Value then = stack_.Pop();
    return PopBoolean() ? then : otherwise;
  }

  Value Duplicate() {
    Value value = stack_.Pop();
    stack_.Push(value);
    return value;
  }

  Value StringWithId(uint16_t id) const {
    return {IfrType::kString, id, FindHiiString(control_.formSet, id)};
  }

  // A question that does not exist reads as 0. One whose value could not be read has none, and nothing
  // computed from it has one either.
  uint64_t QuestionNumber(uint16_t questionId, PageNumber pageNumber) {
    const PageRecord* page = GetPageRecord(pageNumber);
    if (!page || !page->IsPresent()) return stack_.Fail(EFI_NOT_FOUND).number;
    const ControlRecord* question = FindQuestion(pageNumber, questionId);
    if (question && IsUnreadableQuestion(*question)) undefined_ = true;
    return question ? GetControlNumber(*question) : 0;
  }
  uint64_t QuestionNumber(uint16_t questionId) { return QuestionNumber(questionId, control_.page); }

  Value EqualsConstant(efi::IfrEqIdVal test) {
    return Value::Boolean(QuestionNumber(test.questionId) == test.value);
  }

  Value EqualsQuestion(efi::IfrEqIdId test) {
    return Value::Boolean(QuestionNumber(test.firstId) == QuestionNumber(test.secondId));
  }

  Value EqualsAny(const Opcode& op) {
    const auto test = op.as<efi::IfrEqIdValList>();
    const auto value = static_cast<uint16_t>(QuestionNumber(test.questionId));
    ByteReader list(op.tail<efi::IfrEqIdValList>());
    for (size_t i = 0; i < test.count && list.remaining() >= sizeof value; ++i) {
      if (list.U16() == value) return Value::Boolean(true);
    }
    return Value::Boolean(false);
  }

  // A check has no question of its own: it means the one that it follows on the page.
  Value OwnQuestion() {
    if (!IsCheck(control_)) return Value::Number(QuestionNumber(control_.questionId));
    const PageRecord* page = GetPageRecord(control_.page);
    if (!page) return stack_.Fail(EFI_NOT_FOUND);
    const ControlRecord* owner = nullptr;
    for (const auto& control : page->controls) {
      if (control->condition == control_.condition) break;
      if (IsQuestion(control->question)) owner = control.get();
    }
    if (!owner) return stack_.Fail(EFI_NOT_FOUND);
    if (IsUnreadableQuestion(*owner)) undefined_ = true;
    if (owner->type != ControlType::kString) return Value::Number(GetControlNumber(*owner));
    std::u16string text = GetControlText(*owner);
    return text.empty() ? stack_.Fail(EFI_NOT_STARTED) : Value::Text(std::move(text));
  }

  Value ForeignQuestion(const efi::IfrQuestionRef3& ref) {
    const uint16_t questionId = PopId();
    if (const PageRecord* page = FindPageByFormSetGuid(ref.formSet.value())) {
      return Value::Number(QuestionNumber(questionId, page->number));
    }
    const std::vector<PageNumber> pages = FirstPagesOfDevice(GetHiiString(control_.formSet, ref.devicePath));
    ambiguous_ = pages.size() > 1;
    return Value::Number(QuestionNumber(questionId, pages.size() == 1 ? pages.front() : control_.page));
  }

  static std::vector<PageNumber> FirstPagesOfDevice(std::u16string_view devicePath) {
    std::vector<PageNumber> pages;
    if (devicePath.empty()) return pages;
    for (const auto& page : gPageList) {
      const bool first = page->IsPresent() && (page->parent == kRootPage || page->dynamic);
      if (first && FormSetDevicePathText(page->formSet) == devicePath) pages.push_back(page->number);
    }
    return pages;
  }

  Value Rule(uint8_t ruleId) {
    const PageRecord* page = GetPageRecord(control_.page);
    if (!page || ++ruleCalls_ > kMaxRuleCalls) return stack_.Fail(EFI_NOT_FOUND);
    for (const auto& rule : page->controls) {
      if (rule->type != ControlType::kRule || rule->questionId != ruleId) continue;
      Value result;
      const Status status = Evaluator(control_, ruleCalls_).Run(rule->question, result);
      if (result.type == IfrType::kUndefined && Succeeded(status)) undefined_ = true;
      return Failed(status) ? stack_.Fail(status) : result;
    }
    return stack_.Fail(EFI_NOT_FOUND);
  }

  const ControlRecord& control_;
  unsigned& ruleCalls_;
  ExpressionStack stack_;
  bool ambiguous_ = false;  // A device path fitted several form sets, so there is no result.
  bool undefined_ = false;  // A value that could not be read went into it.
};

}  // namespace

Status EvaluateExpression(const ControlRecord& control, const Opcode& introducer, Value& result) {
  unsigned ruleCalls = 0;
  return Evaluator(control, ruleCalls).Run(introducer, result);
}

}  // namespace zentor
