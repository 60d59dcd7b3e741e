// What tests judge the variable store by. A variable that cannot be read fails the test, since it would say
// nothing of what is stored.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "efi/variables.h"

namespace zentor {

// For judging what is stored: nothing when the variable is missing, or holds a value of another size. A
// variable that cannot be read fails the test.
inline std::optional<Bytes> StoredVariable(const efi::VariableName& variable,
                                           uint32_t* attributes = nullptr) {
  const efi::Stored<Bytes> stored = efi::ReadStored(variable, attributes);
  EXPECT_FALSE(stored.unreadable()) << "a variable could not be read";
  return stored.found() ? std::optional<Bytes>(stored.value()) : std::nullopt;
}
template <typename T>
std::optional<T> StoredValue(const efi::VariableName& variable) {
  const efi::Stored<T> stored = efi::ReadStoredValue<T>(variable);
  EXPECT_FALSE(stored.unreadable()) << "a variable could not be read";
  return stored.found() ? std::optional<T>(stored.value()) : std::nullopt;
}
// Every variable; the test fails when they cannot all be named.
inline std::vector<efi::ListedVariable> StoredVariableNames() {
  auto names = efi::ListAllVariables();
  EXPECT_TRUE(names) << "the variables could not all be named";
  return names.value_or(std::vector<efi::ListedVariable>{});
}

}  // namespace zentor
