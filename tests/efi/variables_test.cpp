#include "efi/variables.h"

#include <gtest/gtest.h>

#include "sim/variables.h"
#include "tests/support/machine.h"
#include "tests/support/stored_variables.h"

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
  ASSERT_TRUE(StoredVariable(kTaken, &attributes));
  EXPECT_EQ(attributes, efi::kNvBs);
  EXPECT_EQ(StoredValue<uint32_t>(kTaken), 2u);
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
  ASSERT_TRUE(StoredVariable(kTaken, &attributes));
  EXPECT_EQ(attributes, efi::kNvBsRt);
  EXPECT_EQ(StoredValue<uint32_t>(kTaken), 1u);
}

// A failure other than EFI_NOT_FOUND says nothing of what is stored: it is tried once more, and where it
// stays, the read says so rather than answer that the variable is not there.
TEST(Variables, AFailedReadIsTriedAgainAndIsNeverTakenForAnAbsentVariable) {
  Machine machine;
  constexpr efi::VariableName kStored{u"Stored", kVendor};
  ASSERT_EQ(efi::WriteValue(kStored, efi::kNvBs, uint32_t{7}), EFI_SUCCESS);
  for (const int failures : {0, 1, 2}) {
    int left = failures;
    sim::FailVariableReads(
        [&](const efi::VariableName&) { return left-- > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS; });
    const efi::Stored<uint32_t> value = efi::ReadStoredValue<uint32_t>(kStored);
    const efi::Stored<efi::Bytes> missing = efi::ReadStored({u"Missing", kVendor});
    sim::FailVariableReads(nullptr);
    SCOPED_TRACE(failures);
    if (failures < 2) {
      ASSERT_TRUE(value.found());
      EXPECT_EQ(value.value(), 7u);
      EXPECT_TRUE(missing.absent());
    } else {
      EXPECT_TRUE(value.unreadable());
      EXPECT_EQ(value.status(), EFI_DEVICE_ERROR);
      EXPECT_EQ(value.OrWhenAbsent(0), std::nullopt);
      EXPECT_TRUE(missing.absent());  // its two tries went to the stored one
    }
  }
}

TEST(Variables, AListingThatStopsEarlyIsNoList) {
  Machine machine;
  const size_t all = efi::ListAllVariables().value().size();
  for (const int failures : {1, 2}) {
    int calls = 0, left = failures;
    // The third step fails: what came before it is only a part of the list.
    sim::FailVariableListing([&] { return ++calls >= 3 && left-- > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS; });
    const auto listed = efi::ListAllVariables();
    sim::FailVariableListing(nullptr);
    SCOPED_TRACE(failures);
    if (failures == 1) {
      ASSERT_TRUE(listed);
      EXPECT_EQ(listed->size(), all);
    } else {
      EXPECT_FALSE(listed);
    }
  }
}

// A firmware that fills the whole buffer leaves no terminator in it: such a name is not read past its end.
TEST(Variables, ANameWithNoTerminatorInItsBufferIsNoList) {
  Machine machine;
  const auto listNext = gRT->GetNextVariableName;
  gRT->GetNextVariableName = [](size_t* size, char16_t* name, Guid*) EFIAPI {
    std::fill_n(name, *size / sizeof(char16_t), u'A');
    return EFI_SUCCESS;
  };
  const auto listed = efi::ListAllVariables();
  gRT->GetNextVariableName = listNext;
  EXPECT_FALSE(listed);
}

}  // namespace
}  // namespace zentor
