// The variable store. Tests read and write it through efi/variables.h like anybody else; this header adds
// failures, and the non-volatile content as bytes that can be carried to the next boot.
#pragma once

#include <functional>

#include "efi/variables.h"

namespace sim {

struct Variable {
  std::u16string name;
  efi::Guid vendor;
  uint32_t attributes;
  efi::Bytes data;

  friend bool operator==(const Variable&, const Variable&) = default;
};

// The store itself, past the rules of SetVariable.
std::vector<Variable>& GetVariables();

// Told of every read, also of a variable that does not exist. Null ends it.
void OnVariableRead(std::function<void(const efi::VariableName& variable)> observer);

// Asked before every GetVariable, after the observer; a failure is returned to the reader and nothing is
// read. Null ends it.
void FailVariableReads(std::function<efi::Status(const efi::VariableName& variable)> judge);

// Asked before every GetNextVariableName; a failure is returned and the listing stays where it was. Null ends
// it.
void FailVariableListing(std::function<efi::Status()> judge);

// Asked before every write or deletion; a failure is returned to the writer and nothing changes. Null ends
// it.
void OnVariableWrite(std::function<efi::Status(const efi::VariableName& variable)> judge);
// The same, also told whether the call deletes the variable; asked after that judge.
void OnVariableChange(std::function<efi::Status(const efi::VariableName& variable, bool deletion)> judge);

efi::Bytes SaveNonVolatileVariables();
std::vector<Variable> ParseSavedVariables(efi::ByteSpan saved);
// Replaces all non-volatile variables.
void RestoreNonVolatileVariables(efi::ByteSpan saved);

}  // namespace sim
