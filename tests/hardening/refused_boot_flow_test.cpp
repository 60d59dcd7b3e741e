// A boot flow that refuses to boot would keep POST waiting for setup, which the user level may not enter.
#include "board/board.h"
#include "engine/post_state.h"
#include "include/boot_flow.h"
#include "include/passwords.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Two boot drives, A and B, stand behind a stored boot flow of kError, so POST has something to
// boot but may not choose it by itself. Each test starts POST at an access level that is set
// directly, without a password prompt, and then answers what POST shows with keys.
class RefusedBootFlow : public EngineTest {
 protected:
  RefusedBootFlow() {
    for (const char* name : {"A", "B"}) AddBootDrive(name);
    EXPECT_EQ(WriteBootFlowVariable(BootFlow::kError), EFI_SUCCESS);
  }

  // As after the user password at the start.
  void StartPost(AccessLevel level) {
    machine.LoadDriver();
    gAccessLevel = level;
    machine.Start([] { IgnoreError(board::HandOverToSetup()); });
  }
};

TEST_F(RefusedBootFlow, TheUserLevelIsToldAndAKeyOpensTheBootMenu) {
  StartPost(ACCESS_LEVEL_USER);
  ASSERT_TRUE(ConsoleShows("No option to boot to."));
  machine.Press(ScanCode::kDelete);
  EXPECT_FALSE(gSetupRunning);
  machine.Press(ScanCode::kF8);
  ASSERT_TRUE(ConsoleShows("Please select boot device:"));
  // Down moves from A to B. The boot order would begin with A, so B as the first loader shows that
  // the choice in the menu was booted.
  machine.Press({ScanCode::kDown, sim::kEnter});
  ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  EXPECT_EQ(LoadersStarted().front(), "B");
  EXPECT_FALSE(machine.WasReset());
}

TEST_F(RefusedBootFlow, AnyOtherKeyRestartsTheMachine) {
  StartPost(ACCESS_LEVEL_USER);
  ASSERT_TRUE(ConsoleShows("No option to boot to."));
  machine.Press(u'x');
  EXPECT_TRUE(machine.RunUntil([&] { return machine.WasReset(); }));
  EXPECT_TRUE(LoadersStarted().empty());
}

TEST_F(RefusedBootFlow, AboveTheUserLevelItStillEndsInSetup) {
  StartPost(ACCESS_LEVEL_NONE);
  // Thirty seconds without a key must change nothing: POST neither opens setup nor restarts until
  // Delete is pressed.
  machine.RunFor(efi::Seconds(30));
  EXPECT_FALSE(gSetupRunning || machine.WasReset());
  machine.Press(ScanCode::kDelete);
  EXPECT_TRUE(machine.RunUntil([] { return gSetupRunning; }));
}

}  // namespace
}  // namespace zentor
