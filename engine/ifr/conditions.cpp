#include "engine/ifr/conditions.h"

#include "base/byte_writer.h"
#include "data/string_ids.h"
#include "engine/ifr/expression.h"
#include "engine/ifr/question.h"
#include "engine/post_state.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/passwords.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using efi::IfrOp;

enum class WhenUndefined : bool { kFalse, kTrue };

// An expression that fails counts as false. One that read a value that could not be read is undefined and
// counts as `undefined` says. A condition then holds, and hides or greys what it governs: what the value
// would allow, such as the access level that a form reads from its store, is not known.
bool Holds(const ControlRecord& control, const Opcode& condition,
           WhenUndefined undefined = WhenUndefined::kFalse) {
  ExpressionValue result;
  if (Failed(EvaluateExpression(control, condition, result))) return false;
  return result.type == efi::IfrType::kUndefined ? undefined == WhenUndefined::kTrue : result.IsTrue();
}

ConditionState StateUnderConditions(const ControlRecord& control, const Opcode& start, const Opcode& target) {
  ConditionState state = ConditionState::kNone;
  for (const Opcode& condition : ListEnclosingConditions(start, target)) {
    if (!Holds(control, condition, WhenUndefined::kTrue)) continue;
    if (!condition.is(IfrOp::kGrayOutIf)) return ConditionState::kSuppressed;
    state = ConditionState::kGrayedOut;
  }
  return state;
}

ConditionState StateByAccess(AccessClass accessClass) {
  if (gAccessLevel != ACCESS_LEVEL_USER) return ConditionState::kNone;
  if (accessClass == AccessClass::kGrayedForUser) return ConditionState::kGrayedOut;
  return accessClass == AccessClass::kHiddenFromUser ? ConditionState::kSuppressed : ConditionState::kNone;
}

// WRITE and DEFAULT run only for what their SET opcodes do.
void RunValueExpressions(const ControlRecord& control) {
  for (const Opcode& op : control.question.descendants()) {
    if (op.is(IfrOp::kRead)) {
      const ExpressionValue value = EvaluateValueExpression(control, op.next());
      if (value.type != efi::IfrType::kUndefined) IgnoreError(SetControlNumber(control, value.number));
    } else if (op.is(IfrOp::kWrite)) {
      EvaluateValueExpression(control, op.next());
    } else if (op.is(IfrOp::kDefault) && op.next().is(IfrOp::kValue)) {
      EvaluateValueExpression(control, op.next().next());
    }
  }
}

bool ReportFirstCheck(const std::vector<std::shared_ptr<ControlRecord>>& controls, ControlType type,
                      StringId title) {
  for (const auto& check : controls) {
    if (check->type != type || GetControlConditionState(*check) == ConditionState::kNone) continue;
    const std::u16string message = GetHiiString(check->formSet, check->condition.as<efi::IfrIdOperand>().id);
    uint8_t selection = 0;
    IgnoreError(
        gPostManager.ShowInfoBox(GetHiiString(title).c_str(), message.c_str(), MsgBoxType::kOk, &selection));
    return true;
  }
  return false;
}

}  // namespace

bool IsCondition(const Opcode& op) {
  return op.is(IfrOp::kSuppressIf) || op.is(IfrOp::kGrayOutIf) || op.is(IfrOp::kDisableIf);
}

std::vector<Opcode> ListEnclosingConditions(const Opcode& start, const Opcode& target) {
  std::vector<Opcode> conditions;
  if (!start.encloses(target)) return conditions;
  for (Opcode op = start; op && op.offset() < target.offset();) {
    const bool enclosing = op.encloses(target);
    if (enclosing && IsCondition(op)) conditions.push_back(op);
    op = enclosing ? op.next() : op.nextSibling();
  }
  return conditions;
}

ConditionState GetControlConditionState(const ControlRecord& control) {
  if (control.hasValueExpressions) RunValueExpressions(control);
  // A check that was given an access class along with its page must still hold values back.
  if (control.type == ControlType::kInconsistentIf || control.type == ControlType::kNoSubmitIf) {
    if (!Holds(control, control.condition)) return ConditionState::kNone;
    return control.type == ControlType::kInconsistentIf ? ConditionState::kInconsistent
                                                        : ConditionState::kNoSubmit;
  }
  const ConditionState state = control.accessClass != AccessClass::kDefault
                                   ? StateByAccess(control.accessClass)
                                   : StateUnderConditions(control, control.condition, control.question);
  // A question whose value could not be read takes no edit: it would be saved over what is stored.
  return state == ConditionState::kNone && IsUnreadableQuestion(control) ? ConditionState::kGrayedOut : state;
}

ConditionState GetOptionConditionState(const ControlRecord& control, const Opcode& conditionStart,
                                       const Opcode& option) {
  return StateUnderConditions(control, conditionStart, option);
}

bool IsOptionUndetermined(const ControlRecord& control, const Opcode& conditionStart, const Opcode& option) {
  bool undetermined = false;
  for (const Opcode& condition : ListEnclosingConditions(conditionStart, option)) {
    if (condition.is(IfrOp::kGrayOutIf)) continue;
    if (Holds(control, condition, WhenUndefined::kFalse)) return false;
    undetermined = undetermined || Holds(control, condition, WhenUndefined::kTrue);
  }
  return undetermined;
}

bool ShowInconsistencyError(const PageRecord& page) {
  return ReportFirstCheck(page.controls, ControlType::kInconsistentIf, StringId::kInconsistencyError);
}

bool CheckNoSubmitConditions() {
  return ReportFirstCheck(ListPresentControls(), ControlType::kNoSubmitIf, StringId::kSubmitError);
}

Bytes EvaluateDefaultValue(const ControlRecord& control) {
  ExpressionValue result;
  if (Failed(EvaluateExpression(control, control.question.find(IfrOp::kDefault).next(), result))) return {};
  if (!result.IsScalar() && !result.text) return {};
  Bytes value = result.text ? ByteWriter().Utf16(*result.text).Take() : ToBytes(BytesOf(result.number));
  value.resize(GetControlStorageWidth(control));
  return value;
}

}  // namespace zentor
