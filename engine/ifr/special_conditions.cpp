#include "engine/ifr/special_conditions.h"

#include "engine/ifr/conditions.h"
#include "engine/question_values.h"

namespace zentor {
namespace {

using efi::IfrOp;

#pragma pack(push, 1)
struct ListComparison : efi::IfrEqIdValList {
  uint16_t value;  // the first of the list
};
#pragma pack(pop)

// The comparison that a SUPPRESS_IF or GRAY_OUT_IF starts with, or null.
Opcode ComparisonOf(const Opcode& condition) {
  if (!condition.is(IfrOp::kSuppressIf) && !condition.is(IfrOp::kGrayOutIf)) return {};
  Opcode op = condition.next();
  if (op.is(IfrOp::kNot)) op = op.next();
  return op.is(IfrOp::kEqIdVal) || op.is(IfrOp::kEqIdValList) ? op : Opcode();
}

const ControlRecord* ComparedQuestion(const ControlRecord& control, const Opcode& comparison) {
  return comparison ? FindQuestion(control.page, comparison.as<efi::IfrEqIdVal>().questionId) : nullptr;
}

template <typename Layout>
void StoreValue(const Opcode& comparison, uint16_t value) {
  auto fields = comparison.as<Layout>();
  fields.value = value;
  comparison.store(fields);
}

}  // namespace

std::optional<SpecialCondition> FindConditionSpecialRecord(const ControlRecord& control) {
  for (const Opcode& condition : ListEnclosingConditions(control.condition, control.question)) {
    const Opcode comparison = ComparisonOf(condition);
    const ControlRecord* question = ComparedQuestion(control, comparison);
    if (!question || question->variable >= gVariableList.size()) continue;
    for (const SpecialVariableRecord& record : gSpecialVariableList) {
      if (record.guid != gVariableList[question->variable].guid) continue;
      const uint16_t value = comparison.is(IfrOp::kEqIdVal) ? comparison.as<efi::IfrEqIdVal>().value
                                                            : comparison.as<ListComparison>().value;
      return SpecialCondition{&record, question->variable, value, comparison};
    }
  }
  return std::nullopt;
}

uint16_t GetSpecialControlValue(const ControlRecord& control) {
  const auto special = FindConditionSpecialRecord(control);
  return special ? special->value : kNotSpecialControl;
}

void SetSpecialControlValue(ControlRecord& clone, uint16_t value) {
  const auto special = FindConditionSpecialRecord(clone);
  if (!special) return;
  if (special->comparison.is(IfrOp::kEqIdVal)) {
    StoreValue<efi::IfrEqIdVal>(special->comparison, value);
  } else {
    StoreValue<ListComparison>(special->comparison, value);
  }
}

VariableIndex GetConditionVariable(const ControlRecord& control) {
  const ControlRecord* question = ComparedQuestion(control, ComparisonOf(control.condition));
  return question ? question->variable : 0;
}

}  // namespace zentor
