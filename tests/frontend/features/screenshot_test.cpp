/*
 * Drives the F12 screenshot from key press to finished file: simulated drives are plugged in, keys
 * go to the running setup, and the tests read both the messages on screen and the files on the
 * drive. The file name comes from the clock, so the tests set the time just before the Enter that
 * starts the save. Failures are produced through the drive's size, its options, unplugging it, or
 * failing its calls one by one. After each of them the drive must hold what it held before, and
 * setup must be back where F12 was struck.
 */
#include <array>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "frontend/file_replacement.h"
#include "sim/clock.h"
#include "sim/drive.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::IsEmpty;

class ScreenshotTest : public SetupTest {};

// The second F12 must not stack another dialog: one Enter to save and one to close the report
// bring back the page and its focus. Down moves from the first USB drive to the second. Its label
// says fs1 because labels count USB drives from zero, while the report says fs2 because the SATA
// drive takes a place among all file systems.
TEST_F(ScreenshotTest, WritesTheScreenAsItWasToTheChosenDrive) {
  sim::AddDrive({.bus = sim::Bus::kSata});
  const sim::Drive& first = sim::AddDrive();
  const sim::Drive& second = sim::AddDrive({.capacity = 32 << 20});
  EnterSetup();
  const std::vector<std::u16string> focused = FocusedTexts();
  // Taken before F12, so the comparison below also proves that the picture shows the page and not
  // the drive dialog drawn over it.
  const sim::Screen before = sim::GetScreen();

  Press({ScanCode::kF12, ScanCode::kF12, ScanCode::kDown});
  EXPECT_TRUE(Shows(u"fs1:\\ [USB 32 MB]"));
  SaveScreenPicture("features/usb_drive_dialog");
  // The name is the time as two digits each of year, month, day, hour, minute and second, here
  // 261218005637. The time is set right before Enter so that the save falls within that second.
  sim::SetDateAndTime({.year = 2026, .month = 12, .day = 18, .hour = 0, .minute = 56, .second = 37});
  Press(sim::kEnter);
  EXPECT_TRUE(Shows(u"Image saved in fs2:\\261218005637.BMP"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Please select the USB flash drive"));
  EXPECT_EQ(FocusedTexts(), focused);

  EXPECT_THAT(first.FilePaths(), IsEmpty());
  const Bytes* file = second.FindFile(u"261218005637.BMP");
  ASSERT_TRUE(file);
  // A header of 54 bytes and 1024 x 768 pixels of 4 bytes: 54 + 3,145,728 = 3,145,782.
  ASSERT_EQ(file->size(), 3'145'782u);
  // Below the top bar, where a clock ticks.
  for (size_t y = 100; y < 768; y += 7) {
    for (size_t x = 0; x < 700; ++x) {
      // Rows are stored from the bottom up, so row y starts at pixel (767 - y) * 1024. For x = 0
      // and y = 100 that is pixel 683,008, at byte 54 + 2,732,032 = 2,732,086. U24 compares the
      // three colour bytes and leaves out the fourth.
      ASSERT_EQ(ByteReader(*file).Seek(54 + ((767 - y) * 1024 + x) * 4).U24(), before.ColorAt(x, y))
          << x << "," << y;
    }
  }
}

// Goes through four failures in one visit: no USB drive, no room, write protection, and a drive
// pulled out. Each report has to be closed with Enter before the next F12, which is why the later
// key lists begin with Enter.
TEST_F(ScreenshotTest, ReportsEachFailureAndLeavesNoFile) {
  sim::AddDrive({.bus = sim::Bus::kSata});
  EnterSetup();
  Press({ScanCode::kF12, ScanCode::kF12});
  EXPECT_TRUE(Shows(u"Please ensure that USB flash drive"));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Screen Capture Failed"));

  // One megabyte is less than the 3,145,782 bytes of a picture. The drive arrives after the first
  // F12 found none, so the next F12 has to look for drives again.
  sim::Drive& drive = sim::AddDrive({.capacity = 1 << 20});
  Press({ScanCode::kF12, sim::kEnter});
  EXPECT_TRUE(Shows(u"USB flash drive is out of resources."));
  drive.options.readOnly = true;
  Press({sim::kEnter, ScanCode::kF12, sim::kEnter});
  EXPECT_TRUE(Shows(u"The USB flash drive is write-protected."));
  drive.options.readOnly = false;
  Press({sim::kEnter, ScanCode::kF12});
  // Unplugged between the opening of the dialog and Enter, so the drive is still offered in the
  // list but gone when the save begins.
  drive.Unplug();
  Press(sim::kEnter);
  EXPECT_TRUE(Shows(u"The USB flash drive cannot be found. Plug it in and try again."));
  EXPECT_THAT(drive.FilePaths(), IsEmpty());
}

// A picture is named after the clock's second, so an earlier one may have the name: a screenshot that fails
// leaves it as it was, and one that succeeds replaces it. Each call to the drive fails once, and for good.
TEST_F(ScreenshotTest, AFailedScreenshotLeavesAnEarlierPictureOfTheSameName) {
  sim::Drive& drive = sim::AddDrive();
  EnterSetup();
  constexpr char16_t kName[] = u"261218005637.BMP";
  constexpr efi::Time kAt = {.year = 2026, .month = 12, .day = 18, .hour = 0, .minute = 56, .second = 37};
  const Bytes earlier = ByteWriter().Ascii("an earlier picture").Take();
  // Takes one screenshot onto a drive that holds just the earlier picture, and returns whether it
  // was saved. It closes the report at the end, so that the next call starts from the same page.
  // One of the two reports has to appear, which catches a failure that goes by in silence.
  const auto shoot = [&] {
    drive.Erase();
    drive.PutFile(kName, earlier);
    Press(ScanCode::kF12);
    // At the start of a second, so that the name is taken within it.
    machine.RunFor(efi::Seconds(1) - sim::Now() % efi::Seconds(1));
    sim::SetDateAndTime(kAt);
    Press(sim::kEnter);
    const bool saved = Shows(u"Image saved in");
    EXPECT_TRUE(saved || Shows(u"Screen Capture Failed"));
    Press(sim::kEnter);
    return saved;
  };
  // After a success only the size is compared, which is enough to tell the new picture from the
  // short earlier text. After a failure the content must be the earlier one and no other file may
  // be left on the drive.
  const auto expectKept = [&](bool saved) {
    const Bytes* picture = drive.FindFile(kName);
    EXPECT_TRUE(picture && (saved ? picture->size() == 3'145'782u : *picture == earlier));
    if (!saved) EXPECT_THAT(drive.FilePaths(), testing::ElementsAre(kName));
  };

  drive.options.capacity = 1 << 20;
  EXPECT_FALSE(shoot()) << "there is no room for it";
  expectKept(false);
  drive.options.capacity = 64 << 20;
  std::array<int, std::size(sim::Drive::kCalls)> calls;
  // Starts from minus the count so far, and the loop after the successful screenshot adds the new
  // count. With 10 calls before and 14 after, -10 + 14 leaves the 4 calls that this screenshot
  // made.
  for (size_t kind = 0; kind < calls.size(); ++kind) calls[kind] = -drive.calls(sim::Drive::kCalls[kind]);
  EXPECT_TRUE(shoot());
  for (size_t kind = 0; kind < calls.size(); ++kind) calls[kind] += drive.calls(sim::Drive::kCalls[kind]);
  // Repeats the screenshot once for every call that the successful one made, first with a single
  // failure and then with a drive that fails from that call on. A save may survive a failed call,
  // so the outcome is not prescribed, only that the drive's content agrees with it.
  for (const bool forGood : {false, true}) {
    for (size_t kind = 0; kind < calls.size(); ++kind) {
      for (int call = 1; call <= calls[kind]; ++call) {
        SCOPED_TRACE(testing::Message() << "call " << call << " of kind " << kind << " fails"
                                        << (forGood ? " and every later one" : ""));
        drive.FailCall(sim::Drive::kCalls[kind], call, EFI_DEVICE_ERROR, forGood);
        const bool saved = shoot();
        // Calls are numbered from 1 above, so 0 ends the failure. The drive has to work again
        // before the replacement is finished and the files are checked.
        drive.FailCall(sim::Drive::kCalls[kind], 0);
        // A drive that kept failing may have kept the earlier picture aside, with the record that the next
        // save or listing there finishes.
        if (forGood) FinishInterruptedReplacement(gFileSystemTable, u"fs0:\\");
        expectKept(saved);
      }
    }
  }

  // A replacement in the root that could not be finished keeps its files, which may hold another picture.
  drive.Erase();
  // The file inside it turns the picture's name into a folder, so the replacement that the job
  // record describes cannot put the old file back under that name.
  drive.PutFile(std::u16string(kName) + u"\\notes.txt", earlier);
  drive.PutFile(u"~zentor.old", earlier);
  drive.PutFile(u"~zentor.job", ByteWriter().Utf16z(kName).bytes());
  const std::vector<std::u16string> kept = drive.FilePaths();
  Press(ScanCode::kF12);
  sim::SetDateAndTime(kAt);
  Press(sim::kEnter);
  EXPECT_TRUE(Shows(u"An earlier save in this folder could not be finished"));
  Press(sim::kEnter);
  EXPECT_EQ(drive.FilePaths(), kept);
}

// The first F12 dialog is left with Escape and the second with Cancel, and neither may close the
// question beneath or write a file. Then a picture is really saved, and the question must still be
// there and still react to Enter.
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
