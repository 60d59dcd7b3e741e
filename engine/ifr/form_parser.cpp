#include "engine/ifr/form_parser.h"

#include <utility>

#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/ifr/question_scope.h"

namespace zentor {
namespace {

using efi::IfrOp;

std::optional<ControlType> ControlTypeOf(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kSubtitle: return ControlType::kSubtitle;
    case IfrOp::kText: return ControlType::kText;
    case IfrOp::kOneOf: return ControlType::kOneOf;
    case IfrOp::kCheckBox: return GetCheckboxControlType(op);
    case IfrOp::kNumeric: return ControlType::kNumeric;
    case IfrOp::kPassword: return ControlType::kPassword;
    case IfrOp::kAction: return ControlType::kAction;
    case IfrOp::kResetButton: return ControlType::kResetButton;
    case IfrOp::kRef: return ControlType::kGoto;
    case IfrOp::kNoSubmitIf: return ControlType::kNoSubmitIf;
    case IfrOp::kInconsistentIf: return ControlType::kInconsistentIf;
    case IfrOp::kRule: return ControlType::kRule;
    case IfrOp::kDate: return ControlType::kDate;
    case IfrOp::kTime: return ControlType::kTime;
    case IfrOp::kString: return ControlType::kString;
    case IfrOp::kOrderedList: return ControlType::kOrderedList;
    case IfrOp::kLocked:
    case IfrOp::kModalTag: return ControlType::kNone;
    default: return std::nullopt;
  }
}

// Whether the opcode's scope describes the control itself, as opposed to holding further controls.
bool OwnsScope(const Opcode& op, ControlType type) {
  if (!op.opensScope() || type == ControlType::kNone) return false;
  return type != ControlType::kSubtitle || op.next().is(IfrOp::kEnd);
}

size_t CountScopeOpcodes(const Opcode& op) {
  size_t count = 1;  // the closing END
  for ([[maybe_unused]] const Opcode& inner : op.descendants()) ++count;
  return count;
}

// One pass over a form's opcodes, or over a question's for the checks among them.
class ControlWalk {
 public:
  ControlWalk(const FormPageMap& pages, VarStoreBinder& varStores, PageRecord& page,
              Opcode inheritedCondition)
      : pages_(pages), varStores_(varStores), page_(page), condition_(std::move(inheritedCondition)) {}

  void Walk(const Opcode& scope) {
    const Opcode end = scope.scopeEnd();
    for (Opcode op = scope.next(); scope.opensScope() && op && op != end; op = op.next()) {
      TrackConditions(op);
      varStores_.AddVarStore(op);
      const std::optional<ControlType> type = ControlTypeOf(op);
      if (!type) continue;
      page_.modal |= op.is(IfrOp::kModalTag);
      locked_ |= op.is(IfrOp::kLocked);
      AddControl(op, *type);
      if (!OwnsScope(op, *type)) continue;
      scopeOpcodeCount_ += CountScopeOpcodes(op);
      if (IsForm(scope) && IsQuestion(op)) AddChecksOf(op);
      op = op.scopeEnd();
    }
  }

 private:
  void TrackConditions(const Opcode& op) {
    if (op == conditionEnd_) condition_ = {};
    if (condition_ || !IsCondition(op) || !op.opensScope()) return;
    condition_ = op;
    conditionEnd_ = op.scopeEnd();
  }

  void AddChecksOf(const Opcode& question) {
    if (question.find(IfrOp::kInconsistentIf) || question.find(IfrOp::kNoSubmitIf)) {
      ControlWalk(pages_, varStores_, page_, {}).Walk(question);
    }
  }

  void AddControl(const Opcode& op, ControlType type) {
    ControlRecord& control = *page_.controls.emplace_back(std::make_shared<ControlRecord>());
    control.formSet = page_.formSet;
    control.type = type;
    control.page = page_.number;
    control.ordinal = static_cast<uint16_t>(page_.controls.size() - 1);
    control.scopeOpcodeCount = static_cast<uint16_t>(scopeOpcodeCount_);
    control.shown = true;
    control.readOnly = locked_;
    if (type == ControlType::kInconsistentIf || type == ControlType::kNoSubmitIf) {
      control.condition = op;
      return;
    }
    control.question = op;
    control.condition = condition_;
    control.helpId = GetQuestionHelpId(op);
    if (type == ControlType::kRule) {
      control.questionId = op.as<efi::IfrByteOperand>().operand;
      control.condition = op.next();
    } else if (type != ControlType::kNone) {
      control.promptId = op.as<efi::IfrStatement>().prompt;
    }
    if (IsQuestion(op)) DescribeQuestion(control);
  }

  void DescribeQuestion(ControlRecord& control) {
    const Opcode& op = control.question;
    control.questionId = op.as<efi::IfrQuestion>().questionId;
    if (control.type == ControlType::kGoto) {
      const auto ref = op.as<efi::IfrRef2>();
      control.targetPage = pages_.GetFormPageNumber(ref.formId);
      control.targetQuestionId = ref.targetQuestion;
    } else if (control.type != ControlType::kResetButton) {
      varStores_.ResolveQuestionVariable(control);
    }
    ParseQuestionScope(control);
    control.hasValueExpressions =
        page_.standardFormMap && (op.find(IfrOp::kRead) || op.find(IfrOp::kWrite) || op.find(IfrOp::kMap));
  }

  const FormPageMap& pages_;
  VarStoreBinder& varStores_;
  PageRecord& page_;
  Opcode condition_;     // The outermost one that is open.
  Opcode conditionEnd_;  // Null for an inherited condition, which outlasts the walk.
  bool locked_ = false;
  size_t scopeOpcodeCount_ = 0;
};

}  // namespace

void ParseFormControls(const Opcode& form, const Opcode& inheritedCondition, const FormPageMap& pages,
                       VarStoreBinder& varStores, PageRecord& page) {
  ControlWalk(pages, varStores, page, inheritedCondition).Walk(form);
}

}  // namespace zentor
