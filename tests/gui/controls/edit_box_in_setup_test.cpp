// What an edit box asks of the front end: the error message and the on-screen keyboard.
#include "efi/handles.h"
#include "include/on_screen_keyboard.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using EditBoxInSetupTest = SetupTest;

// The message takes the first Enter. After it the focus is back on the field, which shows its
// former 1F and not the refused 99.
TEST_F(EditBoxInSetupTest, ANumberOutOfRangeIsRefusedWithAMessage) {
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  Enter(u"SMBus Address", u"99");
  EXPECT_TRUE(Shows(u"ERROR"));
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Invalid Input Range"));
  EXPECT_THAT(FocusedTexts(), testing::ElementsAre(u"SMBus Address", u"1F"));
}

TEST_F(EditBoxInSetupTest, AClickAsksForTheKeysThatTheBoxTakes) {
  // Static, as is setMode: a lambda can become a plain function pointer only without captures, so
  // it has to reach both as statics.
  static OnScreenKeyboardMode mode;
  EnterSetup();
  auto* keyboard = efi::Locate<OnScreenKeyboardProtocol>();
  static const auto setMode = keyboard->SetMode;
  // Notes the wanted mode and passes the call on, so the keyboard goes on working.
  keyboard->SetMode = [](OnScreenKeyboardProtocol* self, OnScreenKeyboardMode wanted)
                          EFIAPI { return setMode(self, mode = wanted); };

  Open({u"Advanced", u"Onboard Devices"});
  Click(u"1F");
  // A hexadecimal field needs letters as well as digits; the year below needs digits alone.
  EXPECT_EQ(mode, OnScreenKeyboardMode::kFull);
  Press(efi::ScanCode::kEscape);

  Click(u"10:2");  // the clock
  Click(u"2024");
  EXPECT_EQ(mode, OnScreenKeyboardMode::kNumeric);
}

}  // namespace
}  // namespace zentor
