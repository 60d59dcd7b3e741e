#include "engine/ifr/control_defaults.h"

#include "engine/config_routing.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"

namespace zentor {
namespace {

// A reset to this store also makes the computed values the standard defaults.
constexpr uint16_t kRememberedStore = 1;

}  // namespace

ValueCache LoadControlDefaults(DefaultKind kind) {
  ValueCache cache = BuildNvramSnapshot();
  for (const auto& control : ListPresentControls()) {
    const VariableIndex index = control->variable;
    const Bytes& value =
        kind == DefaultKind::kStandard ? control->standardDefault : control->manufacturingDefault;
    if (value.empty() || GetControlStorageWidth(*control) == 0) continue;
    if (index >= gVariableList.size() || IsEngineOwnedVariable(index, gVariableList[index])) continue;
    IgnoreError(WriteValueCache(cache, index, GetQuestionVarOffset(*control), value));
  }
  return cache;
}

Status ApplyDefaultStore(const ControlRecord& control, uint16_t storeId) {
  const PageRecord* page = GetPageRecord(control.page);
  if (!page || !page->IsPresent()) return EFI_UNSUPPORTED;
  Status status = EFI_SUCCESS;
  for (const auto& question : page->controls) {
    for (const DefaultStoreValue& entry : question->storeDefaults) {
      if (entry.storeId == storeId) status = SetControlValue(*question, entry.value);
    }
    const Bytes computed = question->defaultFromExpression ? EvaluateDefaultValue(*question) : Bytes();
    if (computed.empty()) continue;
    status = SetControlValue(*question, computed);
    if (storeId == kRememberedStore) {
      IgnoreError(
          WriteValueCache(gStdDefaultsCache, question->variable, GetQuestionVarOffset(*question), computed));
    }
  }
  return status;
}

}  // namespace zentor
