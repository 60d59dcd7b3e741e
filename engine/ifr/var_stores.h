// Turns one form set's varstores into entries of the variable list, and finds the entry of each question.
#pragma once

#include <map>

#include "engine/setup_tables.h"

namespace zentor {

class VarStoreBinder {
 public:
  VarStoreBinder(efi::HiiHandle formSet, const Guid& formSetGuid)
      : formSet_(formSet), formSetGuid_(formSetGuid) {}

  // The "Setup" variable that every form set has under its own GUID.
  void AddDefaultVariable();
  // Ignores any opcode that is not one of the three varstores.
  void AddVarStore(const Opcode& op);

  // For compiled pages, whose variables are in the list already: some have no question to claim them.
  void ClaimCompiledVariables(const Opcode& formSet);

  void ResolveQuestionVariable(ControlRecord& control);
  // A question that has a value but no varstore gets room in a variable that lives in the cache only.
  void BindUnstoredQuestion(ControlRecord& control);

 private:
  VariableIndex ResolveNamedValue(VariableIndex store, const ControlRecord& control);

  efi::HiiHandle formSet_;
  Guid formSetGuid_;
  std::map<uint16_t, VariableIndex> variableOfStore_;
  size_t unstoredSize_ = 0;
};

// Cuts the variables of a form set that is gone loose from it, so that a save passes them over.
void OrphanVariables(efi::HiiHandle formSet);

}  // namespace zentor
