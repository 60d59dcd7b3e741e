// The fixture for the engine without a user interface: the driver is loaded on the virtual board, and its
// tables and caches can be brought to where they stand when setup opens.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "efi/variables.h"
#include "engine/setup_tables.h"
#include "engine/value_cache.h"
#include "tests/support/machine.h"
#include "tests/support/stored_variables.h"

namespace zentor {

Bytes MakeBytes(std::initializer_list<uint8_t> values);

// Empty when the variable is missing, or cannot be read.
inline Bytes Stored(const efi::VariableName& variable) {
  const efi::Stored<Bytes> stored = efi::ReadStored(variable);
  return stored.found() ? stored.value() : Bytes();
}
void Store(const efi::VariableName& variable, ByteSpan value, uint32_t attributes = efi::kNvBsRt);

// Writes "ORVQLXSetup"; an empty text is no password.
void StoreEngineSetup(std::u16string_view user, std::u16string_view admin, uint8_t displayMode = 0);

// A SATA drive whose loader appends `name` to LoadersStarted() and returns; the board makes its boot option.
void AddBootDrive(const std::string& name);
const std::vector<std::string>& LoadersStarted();

// Counts the signals of a milestone from now on.
const int& WatchMilestone(const efi::Guid& milestone);

class EngineTest : public testing::Test {
 protected:
  void OpenSettings();
  // The first control with this prompt; the test ends when there is none.
  static ControlRecord& Control(std::u16string_view prompt);

  // Until the text console shows `text`.
  testing::AssertionResult ConsoleShows(std::string_view text);

  Machine machine;
};

}  // namespace zentor
