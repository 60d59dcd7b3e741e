#include "efi/variables.h"

#include <gtest/gtest.h>

#include "sim/variables.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

constexpr Guid kVendor = "11111111-2222-3333-4444-555555555555"_guid;

// The operating system has written a variable of ours, with runtime access.
void TakeName(const efi::VariableName& variable) {
  ASSERT_EQ(efi::WriteValue(variable, efi::kNvBsRt, uint32_t{1}), EFI_SUCCESS);
}

TEST(Variables, AVariableThatTheSystemTookIsWrittenAnew) {
  Machine machine;
  constexpr efi::VariableName kTaken{u"Rewritten", kVendor};
  TakeName(kTaken);
  ASSERT_EQ(efi::WriteValue(kTaken, efi::kNvBs, uint32_t{2}), EFI_SUCCESS);
  uint32_t attributes = 0;
  ASSERT_TRUE(efi::ReadVariable(kTaken, &attributes));
  EXPECT_EQ(attributes, efi::kNvBs);
  EXPECT_EQ(efi::ReadValue<uint32_t>(kTaken), 2u);
}

TEST(Variables, AFailedRewriteLeavesTheSystemsVariable) {
  Machine machine;
  constexpr efi::VariableName kTaken{u"Kept", kVendor};
  TakeName(kTaken);
  int writes = 0;
  // The refused write, the deletion, the failing write of the new variable, and the old one put back.
  sim::OnVariableWrite(
      [&](const efi::VariableName&) { return ++writes == 3 ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS; });
  EXPECT_EQ(efi::WriteValue(kTaken, efi::kNvBs, uint32_t{2}), EFI_OUT_OF_RESOURCES);
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(writes, 4);
  uint32_t attributes = 0;
  ASSERT_TRUE(efi::ReadVariable(kTaken, &attributes));
  EXPECT_EQ(attributes, efi::kNvBsRt);
  EXPECT_EQ(efi::ReadValue<uint32_t>(kTaken), 1u);
}

}  // namespace
}  // namespace zentor
