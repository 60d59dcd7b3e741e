/*
 * Shows the on-screen keyboard over setup, taps its keys by position and checks both the focused
 * text and the pixels. The keyboard opens by itself for a clicked box and by
 * ToggleOnScreenKeyboard otherwise. Driver() gives the protocol that draws it, and Bounds() the
 * place of its keys, which Tap and the colour checks measure from. Since the bounds are read anew
 * at each use, they stay right after a drag.
 */
#include "include/on_screen_keyboard.h"

#include "board/keyboard_picture.h"
#include "efi/handles.h"
#include "frontend/dialogs/date_time_dialog.h"
#include "gui/external_surface_item.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::KeyboardLayout;
using efi::ScanCode;
using testing::ElementsAre;

constexpr uint32_t kFrameColor = 0xF08040;

class OnScreenKeyboardTest : public SetupTest {
 protected:
  OnScreenKeyboardTest() { EnterSetup(); }

  static OnScreenKeyboardProtocol& Driver() { return *efi::Locate<OnScreenKeyboardProtocol>(); }
  static GuiRect Bounds() { return GetKeyboardBounds(Driver()); }
  static uint32_t ColorAt(int x, int y) { return sim::GetScreen().ColorAt(x, y); }
  // Samples a point 20 pixels above the keys, which belongs to the frame; the bounds cover the
  // keys alone.
  static bool IsOnScreen() { return ColorAt(Bounds().left + 300, Bounds().top - 20) == kFrameColor; }

  // The layout has to be the one now shown, as the label is looked up there and the click goes to
  // that key's place.
  void Tap(KeyboardLayout layout, std::string_view label) {
    for (const board::KeyCap& key : board::LayOutKeys(layout)) {
      if (key.label == label) return machine.Click(Bounds().left + key.left + 9, Bounds().top + key.top + 9);
    }
    FAIL() << label;
  }

  void Toggle() {
    machine.Call([] { EXPECT_EQ(ToggleOnScreenKeyboard(), EFI_SUCCESS); });
    Settle();
  }
};

TEST_F(OnScreenKeyboardTest, OpensForAClickedBoxFillsItAndCloses) {
  machine.Call(OpenDateTimeDialog);
  Settle();
  Click(u"2024");
  ASSERT_TRUE(IsOnScreen());
  for (const char* digit : {"2", "0", "3", "1"}) Tap(KeyboardLayout::kNumeric, digit);
  SaveScreenPicture("features/numeric_keyboard");
  Tap(KeyboardLayout::kNumeric, "Enter");
  Settle();
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"2031"));
  // The picture must be gone and the driver must know it too.
  EXPECT_FALSE(IsOnScreen() || Driver().shown);
}

TEST_F(OnScreenKeyboardTest, IsDraggedByItsFrameAndSnapsBackOntoTheScreen) {
  machine.Call(OpenDateTimeDialog);
  Settle();
  Click(u"2024");
  // The row comes before the column: 500 is the top and 212 the left edge.
  ASSERT_EQ(Driver().SetPosition(&Driver(), 0, 500, 212), EFI_SUCCESS);
  Tap(KeyboardLayout::kNumeric, "2");

  machine.Drag(300, 600, 400, 650);
  EXPECT_EQ(Bounds(), GuiRect::At(212, 500, 600, 200)) << "the keys are no handle";
  // Starts 20 pixels above the keys, on the frame, and moves by 670 and -400. The left edge would
  // be at 882, too far right for 600 pixels, so it snaps back to 422, which leaves 2 pixels for
  // the border. The top follows to 100.
  machine.Drag(230, 480, 900, 80);
  Settle();
  EXPECT_EQ(Bounds(), GuiRect::At(1024 - 602, 100, 600, 200));
  EXPECT_TRUE(IsOnScreen());
  Tap(KeyboardLayout::kNumeric, "7");
  // The 2 typed before the drag is still there, and the 7 was hit at the new place.
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"27"));
}

TEST_F(OnScreenKeyboardTest, ShownByTheButtonItStaysButGivesWayToADialog) {
  Toggle();
  Press(ScanCode::kF9);
  ASSERT_TRUE(IsOnScreen());
  // Shift holds for one letter: B is tapped in the upper-case layout, and the o after it in the
  // lower-case one again.
  Tap(KeyboardLayout::kLowerCase, "Shift");
  EXPECT_TRUE(MatchesReference("features/keyboard", Bounds().Grown(2)));
  Tap(KeyboardLayout::kUpperCase, "B");
  Tap(KeyboardLayout::kLowerCase, "o");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Bo"));

  Press({ScanCode::kEscape, ScanCode::kF5});
  EXPECT_FALSE(IsOnScreen());
  Press(ScanCode::kEscape);
  // Closing the dialog brings the keyboard back, because it was shown by the button and not for a
  // box.
  EXPECT_TRUE(IsOnScreen());
  Toggle();
  EXPECT_FALSE(IsOnScreen());
}

TEST_F(OnScreenKeyboardTest, ADriversDrawingIsClippedToItsPicture) {
  // Static, so that the lambda without captures can store the pointer here and call the original
  // function.
  static efi::GraphicsOutput* substitute = nullptr;
  static const auto install = Driver().SetGraphicsOutput;
  Driver().SetGraphicsOutput = [](OnScreenKeyboardProtocol* self, efi::GraphicsOutput* gop, uint8_t flag)
                                   EFIAPI { return install(self, substitute = gop, flag); };
  Toggle();
  const GuiRect bounds = Bounds();
  const efi::BltPixel green = {.green = 255, .reserved = 255};
  std::vector<efi::BltPixel> pixels(20 * 20, green);
  // The square lies across the top right corner, with 10 of its 20 pixels inside in each
  // direction.
  EXPECT_EQ(substitute->Blt(substitute, pixels.data(), efi::BltOperation::kBufferToVideo, 0, 0,
                            bounds.right - 10, bounds.top - 10, 20, 20, 0),
            EFI_SUCCESS);
  Settle();
  EXPECT_EQ(ColorAt(bounds.right - 1, bounds.top + 9), 0x00FF00u);
  EXPECT_EQ(ColorAt(bounds.right, bounds.top), kFrameColor);

  pixels.assign(pixels.size(), {});
  EXPECT_EQ(substitute->Blt(substitute, pixels.data(), efi::BltOperation::kVideoToBuffer, bounds.right - 10,
                            bounds.top - 10, 0, 0, 20, 20, 0),
            EFI_SUCCESS);
  // Reading back is clipped in the same way: 10 * 10 pixels are green, and the rest of the cleared
  // buffer is not.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), green), 100);

  // A drawing call with no buffer and no size takes the keyboard off the screen.
  EXPECT_EQ(substitute->Blt(substitute, nullptr, efi::BltOperation::kBufferToVideo, 0, 0, 0, 0, 0, 0, 0),
            EFI_SUCCESS);
  Settle();
  EXPECT_FALSE(IsOnScreen());
}

}  // namespace
}  // namespace zentor
