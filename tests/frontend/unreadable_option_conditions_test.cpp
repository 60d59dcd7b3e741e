// A drop-down whose own value reads, but some of whose options are hidden by a condition over a value that
// cannot be read: the stored choice may be one of those, so the page shows it and nothing takes its place.
#include "board/form_driver.h"
#include "frontend/change_log.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kGate{u"Gate", "6A1F3C52-9D4E-4B70-8A21-3E5F7C9D0B14"_guid};
constexpr efi::VariableName kChoice{u"Choice", kGate.vendor};
constexpr efi::VariableName kOnlyGated{u"OnlyGated", kGate.vendor};
constexpr efi::Guid kSetupEntryMilestone = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

// "Two" is offered only while the gate is open.
class GatedDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kGate.vendor, .title = u"Gated", .help = u""});
    const board::VarStore gate = ifr.EfiStore(1, kGate.vendor, "Gate", 1, efi::kNvBs);
    const board::VarStore choice = ifr.EfiStore(2, kGate.vendor, "Choice", 1, efi::kNvBs);
    const board::VarStore onlyGated = ifr.EfiStore(3, kGate.vendor, "OnlyGated", 1, efi::kNvBs);
    ifr.Form(1, u"Gated", [&] {
      const board::QuestionId gateId = ifr.Numeric({u"Gate", u"", gate.At(0)}, {.maximum = 9});
      ifr.OneOf({u"Choice", u"", choice.At(0), 0, 0,
                 [&] {
                   ifr.AddOption({u"One", 1});
                   ifr.SuppressIf(board::Equals(gateId, 0), [&] { ifr.AddOption({u"Two", 2}); });
                   ifr.AddOption({u"Three", 3});
                 }},
                {});
      // Every option of this one hangs on the gate.
      ifr.OneOf({u"Gated only", u"", onlyGated.At(0), 0, 0,
                 [&] {
                   ifr.SuppressIf(board::Equals(gateId, 0), [&] {
                     ifr.AddOption({u"Four", 4});
                     ifr.AddOption({u"Five", 5});
                   });
                 }},
                {});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

GatedDriver gGated;

class UnreadableOptionConditions : public SetupTest {
 protected:
  void SetUp() override {
    machine.InstallBoard();
    Store(kGate, MakeBytes({1}), efi::kNvBs);
    Store(kChoice, MakeBytes({2}), efi::kNvBs);
    Store(kOnlyGated, MakeBytes({5}), efi::kNvBs);
    gGated.PublishForms();
  }
  void TearDown() override { sim::FailVariableReads(nullptr); }

  static void FailGateFromSetupEntry() {
    static const int* entered = nullptr;
    entered = &WatchMilestone(kSetupEntryMilestone);
    sim::FailVariableReads([](const efi::VariableName& variable) {
      const bool isGate = variable.name == kGate.name && variable.vendor == kGate.vendor;
      return isGate && *entered > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
};

TEST_F(UnreadableOptionConditions, TheStoredChoiceIsShownAndKept) {
  FailGateFromSetupEntry();
  EnterSetup();
  Open({u"Advanced", u"Gated"});
  EXPECT_EQ(ValueOf(u"Choice"), u"Two");
  EXPECT_EQ(ValueOf(u"Gated only"), u"Five") << "with no option offered";
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");  // a change, so that F10 saves
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(kChoice), MakeBytes({2}));
  EXPECT_EQ(Stored(kOnlyGated), MakeBytes({5}));
}

// The options that are offered can still be chosen.
TEST_F(UnreadableOptionConditions, AnOfferedChoiceCanStillBeMade) {
  FailGateFromSetupEntry();
  EnterSetup();
  Open({u"Advanced", u"Gated"});
  Choose(u"Choice", u"Three");
  EXPECT_EQ(ValueOf(u"Choice"), u"Three");
  EXPECT_THAT(BuildPendingChanges(), testing::ElementsAre(u"Choice [Two]->[Three]"))
      << "the review names another choice than the one left";
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(kChoice), MakeBytes({3}));
}

// With the gate readable and closed, the choice that it hides gives way as it always has.
TEST_F(UnreadableOptionConditions, AChoiceThatAReadableConditionHidesGivesWay) {
  Store(kGate, MakeBytes({0}), efi::kNvBs);
  EnterSetup();
  Open({u"Advanced", u"Gated"});
  EXPECT_EQ(ValueOf(u"Choice"), u"One");
}

}  // namespace
}  // namespace zentor
