// Starting a device or the shell from setup's menus: nothing starts on settings that are stored but wait for
// a reset.
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/easy_page.h"
#include "include/boot_flow.h"
#include "sim/drive.h"
#include "sim/images.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using variables::kBootDeviceCount;

// The start menu's tiles.
constexpr int kShellTileX = 510;
constexpr int kDevicesTileX = 910;
constexpr int kTileY = 360;

class BootFromSetupTest : public SetupTest {
 public:
  BootFromSetupTest() {
    AddBootDrive("A");
    sim::AddDrive({.model = "Tools"}).PutFile(u"shell.efi", sim::MakeImage("shell", [](efi::Handle) {
                                                shellStarts++;
                                                return EFI_SUCCESS;
                                              }));
  }

  void ChooseFromPopUp() {
    Press({ScanCode::kF7, ScanCode::kF8});
    ASSERT_TRUE(Shows(u"Boot Menu"));
    Press(sim::kEnter);
  }
  void OpenDeviceList() {
    ShowStartMenu(kDevicesTileX);
    ASSERT_TRUE(Shows(u"BBS Menu"));
  }
  void ChooseFromStartMenu() {
    OpenDeviceList();
    Click(FindText(u"UEFI: A")->text);
  }
  void StartShellFromStartMenu() { ShowStartMenu(kShellTileX); }

  static inline int shellStarts = 0;

 protected:
  // The cores take effect only after a reset.
  void StoreFourCores() {
    EnterSetup();
    Open({u"Advanced", u"CPU Configuration"});
    Choose(u"Active Cores", u"4");
    OpenTab(u"Exit");
    Activate(u"Save Changes");
    Press(sim::kEnter);
  }

  bool NothingStarted() const { return LoadersStarted().empty() && shellStarts == 0; }

 private:
  void ShowStartMenu(int tileX) {
    if (gEasyPageTree.IsShown()) Press(ScanCode::kF7);
    machine.Call(OnExitHotKey);
    Press(sim::kEnter);
    ASSERT_TRUE(Shows(u"Start"));
    machine.Click(tileX, kTileY);
    Settle();
  }
};

struct Way {
  const char* name;
  void (BootFromSetupTest::*start)();
};

class StoredSettingsTest : public BootFromSetupTest, public testing::WithParamInterface<Way> {};

TEST_P(StoredSettingsTest, AreResetIntoBeforeAnythingStarts) {
  StoreFourCores();
  (this->*GetParam().start)();
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_TRUE(NothingStarted());
  Press(sim::kEnter);
  EXPECT_TRUE(machine.WasReset());
  EXPECT_TRUE(NothingStarted());
}
INSTANTIATE_TEST_SUITE_P(Menus, StoredSettingsTest,
                         testing::Values(Way{"PopUp", &BootFromSetupTest::ChooseFromPopUp},
                                         Way{"BbsMenu", &BootFromSetupTest::ChooseFromStartMenu},
                                         Way{"ShellTile", &BootFromSetupTest::StartShellFromStartMenu}),
                         [](const testing::TestParamInfo<Way>& way) { return way.param.name; });

TEST_F(BootFromSetupTest, WithNothingWaitingEachMenuStartsAtOnce) {
  EnterSetup();
  ChooseFromPopUp();
  EXPECT_THAT(LoadersStarted(), ElementsAre("A"));
  ChooseFromStartMenu();
  EXPECT_THAT(LoadersStarted(), ElementsAre("A", "A"));
  ASSERT_TRUE(Shows(u"Start"));
  machine.Click(kShellTileX, kTileY);
  Settle();
  EXPECT_EQ(shellStarts, 1);
  EXPECT_FALSE(machine.WasReset());
}

// An error flow keeps the machine in setup, whatever the user picks.
TEST_F(BootFromSetupTest, NoMenuBootsWhileTheBootFlowRefusesToBoot) {
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kError), EFI_SUCCESS);
  EnterSetup();
  ChooseFromPopUp();
  ChooseFromStartMenu();
  EXPECT_TRUE(NothingStarted());
  EXPECT_FALSE(machine.WasReset());
}

// The device list is as long as the count that setup stored when it opened. Where that store is refused,
// whatever it kept, such as a count from before a device was added, is not setup's.
class UnstoredDeviceCountTest : public BootFromSetupTest, public testing::WithParamInterface<bool> {};

TEST_P(UnstoredDeviceCountTest, LeavesTheDeviceListEveryDevice) {
  for (const char* name : {"B", "C"}) AddBootDrive(name);
  if (GetParam()) {
    ASSERT_EQ(efi::WriteValue(kBootDeviceCount, efi::kBootServiceAccess, uint16_t{1}), EFI_SUCCESS);
  }
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"BootNowCount" ? EFI_WRITE_PROTECTED : EFI_SUCCESS;
  });
  EnterSetup();
  OpenDeviceList();
  EXPECT_TRUE(FindText(u"UEFI: A") && FindText(u"UEFI: B") && FindText(u"UEFI: C"));
}
INSTANTIATE_TEST_SUITE_P(MissingOrKeptFromBefore, UnstoredDeviceCountTest, testing::Bool());

}  // namespace
}  // namespace zentor
