#include "base/byte_reader.h"
#include "sim/clock.h"
#include "sim/drive.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::IsEmpty;

class ScreenshotTest : public SetupTest {};

TEST_F(ScreenshotTest, WritesTheScreenAsItWasToTheChosenDrive) {
  sim::AddDrive({.bus = sim::Bus::kSata});
  const sim::Drive& first = sim::AddDrive();
  const sim::Drive& second = sim::AddDrive({.capacity = 32 << 20});
  EnterSetup();
  const std::vector<std::u16string> focused = FocusedTexts();
  const sim::Screen before = sim::GetScreen();

  Press({ScanCode::kF12, ScanCode::kF12, ScanCode::kDown});
  EXPECT_TRUE(Shows(u"fs1:\\ [USB 32 MB]"));
  SaveScreenPicture("features/usb_drive_dialog");
  sim::SetDateAndTime({.year = 2026, .month = 12, .day = 18, .hour = 0, .minute = 56, .second = 37});
  Press(sim::kEnter);
  EXPECT_TRUE(Shows(u"Image saved in fs2:\\261218005637.BMP"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Please select the USB flash drive"));
  EXPECT_EQ(FocusedTexts(), focused);

  EXPECT_THAT(first.FilePaths(), IsEmpty());
  const Bytes* file = second.FindFile(u"261218005637.BMP");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 3'145'782u);
  // Below the top bar, where a clock ticks.
  for (size_t y = 100; y < 768; y += 7) {
    for (size_t x = 0; x < 700; ++x) {
      ASSERT_EQ(ByteReader(*file).Seek(54 + ((767 - y) * 1024 + x) * 4).U24(), before.ColorAt(x, y))
          << x << "," << y;
    }
  }
}

TEST_F(ScreenshotTest, ReportsEachFailureAndLeavesNoFile) {
  sim::AddDrive({.bus = sim::Bus::kSata});
  EnterSetup();
  Press({ScanCode::kF12, ScanCode::kF12});
  EXPECT_TRUE(Shows(u"Please ensure that USB flash drive"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Screen Capture Failed"));

  sim::Drive& drive = sim::AddDrive({.capacity = 1 << 20});
  Press({ScanCode::kF12, sim::kEnter});
  EXPECT_TRUE(Shows(u"USB flash drive is out of resources."));
  drive.options.readOnly = true;
  Press({sim::kEnter, ScanCode::kF12, sim::kEnter});
  EXPECT_TRUE(Shows(u"USB flash drive with NTFS format is not supported."));
  EXPECT_THAT(drive.FilePaths(), IsEmpty());
}

TEST_F(ScreenshotTest, ReturnsToTheDialogThatItWasTakenOf) {
  const sim::Drive& drive = sim::AddDrive();
  EnterSetup();
  Press(ScanCode::kEscape);
  ASSERT_TRUE(Shows(u"Quit without saving?"));

  Press({ScanCode::kF12, ScanCode::kEscape, ScanCode::kF12});
  Click(u"Cancel");
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  EXPECT_THAT(drive.FilePaths(), IsEmpty());

  Press({ScanCode::kF12, sim::kEnter, sim::kEnter});
  EXPECT_EQ(drive.FilePaths().size(), 1u);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Hardware Monitor")) << "its Ok still ends the visit";
}

}  // namespace
}  // namespace zentor
