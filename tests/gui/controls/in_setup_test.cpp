// What controls ask of the front end: the error message, the on-screen keyboard and the date dialog.
#include <utility>

#include "efi/handles.h"
#include "include/on_screen_keyboard.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using EditBoxInSetupTest = SetupTest;

TEST_F(EditBoxInSetupTest, ANumberOutOfRangeIsRefusedWithAMessage) {
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  // The box already holds 1F, as the next test shows by clicking that text, so 99 has to fail
  // without touching the stored value.
  Enter(u"SMBus Address", u"99");
  EXPECT_TRUE(Shows(u"ERROR"));
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Invalid Input Range"));
  // Closing the message returns the focus to the same row, still with 1F and not the refused 99.
  EXPECT_THAT(FocusedTexts(), testing::ElementsAre(u"SMBus Address", u"1F"));
}

TEST_F(EditBoxInSetupTest, AClickAsksForTheKeysThatTheBoxTakes) {
  static OnScreenKeyboardMode mode;
  EnterSetup();
  auto* keyboard = efi::Locate<OnScreenKeyboardProtocol>();
  // Static, because a lambda that becomes a plain protocol function can't capture; through it the
  // replacement still passes every request on to the real keyboard after noting the mode.
  static const auto setMode = keyboard->SetMode;
  keyboard->SetMode = [](OnScreenKeyboardProtocol* self, OnScreenKeyboardMode wanted)
                          EFIAPI { return setMode(self, mode = wanted); };

  Open({u"Main", u"Security", u"Administrator Password"});
  Type(u"abc");
  Click(u"***");
  // Taking the mode puts the zero value in its place before the next box is clicked.
  EXPECT_EQ(std::exchange(mode, {}), OnScreenKeyboardMode::kFull);
  Press(efi::ScanCode::kEscape);

  Open({u"Advanced", u"Onboard Devices"});
  Click(u"1F");
  EXPECT_EQ(mode, OnScreenKeyboardMode::kFull);
  Press(efi::ScanCode::kEscape);

  Click(u"10:2");  // the clock
  Click(u"2024");
  EXPECT_EQ(mode, OnScreenKeyboardMode::kNumeric);
}

using ClockInSetupTest = SetupTest;

TEST_F(ClockInSetupTest, AClickOpensTheDateDialogAndEscGivesTheKeysBackToThePage) {
  constexpr std::u16string_view kTitle = u"System Date & Time setting";
  EnterSetup();
  // Recorded before the click, so the test needn't know which control the page focuses first.
  const std::vector<std::u16string> focused = FocusedTexts();
  Click(u"10:2");
  EXPECT_TRUE(Shows(kTitle));
  Press(efi::ScanCode::kEscape);
  // The focus is worth comparing only once the dialog has gone, hence the assertion that stops the
  // test.
  ASSERT_TRUE(DoesNotShow(kTitle));
  EXPECT_EQ(FocusedTexts(), focused);
}

}  // namespace
}  // namespace zentor
