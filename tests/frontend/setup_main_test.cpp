// How a visit begins and ends: the screen mode, a missing device, and the kinds of reset.
#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "include/frontend_services.h"
#include "include/protocols/pointer_device.h"
#include "include/protocols/post_manager.h"
#include "sim/drive.h"
#include "sim/hardware.h"
#include "sim/images.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

constexpr uint16_t kResetPort = 0xCF9;

class SetupMainTest : public SetupTest {
 protected:
  // Any write still in the simulator's list counts, whatever its value and however long ago it was
  // made.
  static bool WroteToResetPort() {
    const auto& writes = sim::GetRegisters().portWrites;
    return std::any_of(writes.begin(), writes.end(),
                       [](const auto& write) { return write.port == kResetPort; });
  }
};

TEST_F(SetupMainTest, TheFirstModeOfTheDesignWidthIsSetHoweverHighItIs) {
  machine.LoadDriver();
  // Two modes are 1024 wide. The first in the list must win, 1024x900, although 1024x768 follows
  // it; the 800x600 before them is passed over.
  sim::SetScreenModes({{800, 600}, {1024, 900}, {1024, 768}});
  machine.Start([] { IgnoreError(RunGraphicalSetup()); });
  WaitForSetup();
  EXPECT_EQ(sim::GetScreen().height, 900u);
  // A top edge beyond 800 cannot lie on a screen 768 high, so the layout has to follow the height
  // of 900 as well.
  EXPECT_GT(FindText(u"Search on FAQ")->bounds.top, 800);
}

TEST_F(SetupMainTest, WithoutAPointerDeviceThereIsNoVisit) {
  machine.LoadDriver();
  const efi::Handle handle = efi::HandlesWith<PointerDeviceProtocol>().at(0);
  ASSERT_EQ(efi::Uninstall(handle, *efi::Open<PointerDeviceProtocol>(handle)), EFI_SUCCESS);
  EXPECT_TRUE(machine.Call([] { EXPECT_EQ(RunGraphicalSetup(), EFI_NOT_FOUND); }));
}

TEST_F(SetupMainTest, AVisitWhoseFormsCannotBeLoadedEndsWithTheError) {
  machine.LoadDriver();
  // Replaced after LoadDriver, so that loading is not affected and the failure meets the visit
  // itself; its status must come back unchanged.
  efi::Locate<efi::HiiDatabase>()->RegisterPackageNotify = [](auto...)
                                                               EFIAPI { return EFI_OUT_OF_RESOURCES; };
  EXPECT_TRUE(machine.Call([] { EXPECT_EQ(RunGraphicalSetup(), EFI_OUT_OF_RESOURCES); }));
}

TEST_F(SetupMainTest, AVisitLeavesABlackScreenAndThePostManagerAsItWasAndCanBeRepeated) {
  machine.LoadDriver();
  const InfoBoxEntry textBox = efi::Locate<PostManagerProtocol>()->ShowInfoBox;
  // The first round chooses Auto and leaves without saving, so the second finds Enabled again only
  // if that choice was dropped with the visit.
  for (int visit = 0; visit < 2; ++visit) {
    const auto returned = machine.Start([] { EXPECT_EQ(RunGraphicalSetup(), EFI_SUCCESS); });
    WaitForSetup();
    Press(ScanCode::kF7);
    Open({u"Advanced", u"USB Configuration"});
    EXPECT_EQ(ValueOf(u"Legacy USB Support"), u"Enabled");
    Choose(u"Legacy USB Support", u"Auto");
    machine.RunFor(efi::Seconds(3));
    Press({ScanCode::kEscape, ScanCode::kEscape, sim::kEnter});
    // The next round needs this visit to be over, so a visit that has not returned ends the test
    // here.
    ASSERT_TRUE(*returned);
    EXPECT_EQ(sim::GetScreen().ColorAt(500, 95), 0u);
    EXPECT_EQ(efi::Locate<PostManagerProtocol>()->ShowInfoBox, textBox);
  }
}

TEST_F(SetupMainTest, EachVisitIsScaledToItsOwnScreen) {
  machine.LoadDriver();
  for (const sim::ScreenSize size : {sim::ScreenSize{800, 600}, sim::ScreenSize{1024, 768}}) {
    sim::SetScreenModes({size});
    const auto returned = machine.Start([] { EXPECT_EQ(RunGraphicalSetup(), EFI_SUCCESS); });
    WaitForSetup();
    Press(ScanCode::kF7);
    const int right = FindText(u"Search on FAQ")->bounds.right;
    // On 800 pixels the right edge must lie in 721 to 800, on 1024 in 922 to 1024. A layout kept
    // from the first screen would end too far left on the second.
    EXPECT_GT(right, static_cast<int>(size.width * 9 / 10)) << size.width;
    EXPECT_LE(right, static_cast<int>(size.width)) << size.width;
    Press({ScanCode::kEscape, sim::kEnter});
    ASSERT_TRUE(*returned);
  }
}

TEST_F(SetupMainTest, TheBootMenuKeyStartsTheChosenDeviceFirstAndSetupFollowsWhenNoneStays) {
  static std::string started;
  for (const char* name : {"First", "Second"}) {
    // Each loader notes its name and fails, so the boot goes on to the next device: the chosen
    // Second, then First, then setup.
    const auto loader = [name](efi::Handle) {
      started += name;
      return EFI_LOAD_ERROR;
    };
    sim::AddDrive({.model = name}).PutFile(u"EFI\\BOOT\\BOOTX64.EFI", sim::MakeImage(name, loader));
  }
  machine.PowerOn();
  machine.Press(ScanCode::kF8);
  ASSERT_TRUE(machine.RunUntil([] { return ShowsText(u"Please select boot device:"); }));
  Click(u"Second");
  WaitForSetup();
  EXPECT_EQ(started, "SecondFirst");
  EXPECT_TRUE(Shows(u"Search on FAQ"));
}

// The two boots differ in the value found in the port, 0x00 and then 0x08. The one that expects no
// write comes first, because WroteToResetPort looks through the whole list of writes.
TEST_F(SetupMainTest, TheResetGoesThroughThePortOnlyWhenADriverAskedForAPowerCycle) {
  InEarlierBoot([](Machine& machine) {
    sim::GetRegisters().ports[kResetPort] = 0x00;
    SetupUser user(machine);
    user.EnterSetup();
    user.SaveAndReset();
    EXPECT_FALSE(WroteToResetPort());
  });
  sim::GetRegisters().ports[kResetPort] = 0x08;
  EnterSetup();
  SaveAndReset();
  EXPECT_TRUE(WroteToResetPort());
}

}  // namespace
}  // namespace zentor
