#include <gtest/gtest.h>

#include "efi/event.h"
#include "efi/handles.h"
#include "efi/library_guard.h"
#include "sim/clock.h"
#include "sim/variables.h"
#include "tests/support/machine.h"
#include "tests/support/stored_variables.h"

namespace zentor {
namespace {

constexpr Guid kTestGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr efi::VariableName kKept{u"Kept", kTestGuid};
constexpr efi::VariableName kVolatile{u"Volatile", kTestGuid};

void EFIAPI Count(efi::EventHandle, void* counter) { ++*static_cast<int*>(counter); }

TEST(Simulator, ARaisedPriorityHoldsTimersBackAndForbidsWaiting) {
  Machine machine;
  int ticks = 0;
  const auto timer = efi::Event::Timer(efi::TimerDelay::kPeriodic, efi::Milliseconds(100), Count, &ticks);
  machine.RunFor(efi::Milliseconds(350));
  EXPECT_EQ(ticks, 3);
  {
    const efi::TplGuard guard(TPL_CALLBACK);
    sim::Wait(efi::Seconds(1));
    size_t index = 0;
    EXPECT_EQ(gBS->WaitForEvent(1, &gST->conIn->waitForKey, &index), EFI_UNSUPPORTED);
    EXPECT_EQ(ticks, 3);
  }
  EXPECT_EQ(ticks, 4);
}

TEST(Simulator, ANotificationEndsWithItsEvent) {
  Machine machine;
  int arrivals = 0;
  auto event = efi::Event::OnProtocol(kTestGuid, TPL_CALLBACK, Count, &arrivals);
  efi::Handle first = nullptr, second = nullptr;
  ASSERT_EQ(efi::Install(first, kTestGuid, nullptr), EFI_SUCCESS);
  event.Close();
  ASSERT_EQ(efi::Install(second, kTestGuid, nullptr), EFI_SUCCESS);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(efi::HandlesWith(kTestGuid), (std::vector{first, second}));
}

TEST(Simulator, WaitingCodeGoesOnAtAKeyAndEndsAtAReset) {
  Machine machine;
  const auto returned = machine.Start([] {
    size_t index = 0;
    IgnoreError(gBS->WaitForEvent(1, &gST->conIn->waitForKey, &index));
    gRT->ResetSystem(efi::ResetType::kWarm, EFI_SUCCESS, 0, nullptr);
  });
  machine.RunFor(efi::Seconds(5));
  EXPECT_FALSE(machine.WasReset());
  machine.Press(u'x');
  EXPECT_TRUE(machine.WasReset());
  EXPECT_FALSE(*returned);
}

TEST(Simulator, OnlyNonVolatileVariablesOutliveABoot) {
  InEarlierBoot([](Machine&) {
    EXPECT_EQ(efi::WriteValue(kKept, efi::kNvBs, 7), EFI_SUCCESS);
    EXPECT_EQ(efi::WriteValue(kVolatile, efi::kBsRt, 8), EFI_SUCCESS);
    EXPECT_EQ(efi::WriteValue(kKept, efi::kNvBsRt, 9), EFI_INVALID_PARAMETER);
    sim::OnVariableWrite([](const efi::VariableName&) { return EFI_DEVICE_ERROR; });
    EXPECT_EQ(efi::DeleteVariable(kKept), EFI_DEVICE_ERROR);
  });
  EXPECT_EQ(StoredValue<int>(kKept), 7);
  EXPECT_FALSE(StoredVariable(kVolatile));
}

TEST(SimulatorDeathTest, AWaitUnderTheLibraryGuardIsCaught) {
  Machine machine;
  const efi::LibraryGuard guard;
  EXPECT_DEATH(IgnoreError(gBS->Stall(1)), "LibraryGuard");
}

}  // namespace
}  // namespace zentor
