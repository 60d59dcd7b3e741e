/*
 * Drives the date and time dialog by keys and clicks against a simulated clock, and then reads
 * that clock to see what Save or Cancel did to it. The dialog opens from the time in the top bar
 * with the focus on the month; month, day and year form the upper row, hour, minute and second the
 * lower one. Until a field is edited the dialog follows the clock. Tests that make the clock
 * unreadable must make it readable again before they check its value.
 */
#include "base/format.h"
#include "sim/clock.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::ElementsAre;

class DateTimeDialogTest : public SetupTest {
 protected:
  void OpenAt(const efi::Time& time) {
    EnterSetup();
    sim::SetDateAndTime(time);
    // The top bar needs a moment to show the new time, and the click finds the bar by that text:
    // hour 8 and minute 59 are looked for as "08:59".
    machine.RunFor(efi::Milliseconds(200));
    Click(Format(u"%02d:%02d", time.hour, time.minute));
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
  }

  // Enter commits the field and leaves the focus on it, so a test can read back the corrected
  // value before it moves on. An empty text is Enter alone.
  void Fill(std::u16string_view text) {
    Type(text);
    Press(sim::kEnter);
  }

  // The clock stops being readable; whatever is set is still kept.
  static void LoseClockReadings() {
    sim::FailClockReads([] { return EFI_DEVICE_ERROR; });
  }
  // Also runs when an ASSERT ended the test early, so that the failing clock does not reach the
  // next test.
  void TearDown() override { sim::FailClockReads(nullptr); }

  static std::string Clock() {
    efi::Time now;
    EXPECT_EQ(gRT->GetTime(&now, nullptr), EFI_SUCCESS);
    return Format("%d-%d-%d %d:%d", now.year, now.month, now.day, now.hour, now.minute);
  }
};

TEST_F(DateTimeDialogTest, RunsUntilEditedAndKeepsTheFieldsInRange) {
  OpenAt({.year = 2024, .month = 1, .day = 31, .hour = 8, .minute = 59, .second = 50});
  SaveScreenPicture("features/date_time_dialog");
  Press(ScanCode::kDown);
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"8"));
  // 8:59:50 and 12 seconds make 9:00:02, so the hour changes in a dialog that nobody has edited
  // yet.
  machine.RunFor(efi::Seconds(12));
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"9"));

  Press(ScanCode::kUp);
  Fill(u"4");
  Press(ScanCode::kRight);
  // April has 30 days, so the 31 of January was lowered when the month changed; typing 31 again is
  // lowered too.
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"30"));
  Fill(u"31");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"30"));
  Press(ScanCode::kRight);
  Type(u"2100");
  // The edits stopped the dialog's time: had it run on, 70 more seconds would save 9:01 and not
  // 9:00. The year has no Enter, so Save itself must take the typed 2100, which it limits to 2097.
  machine.RunFor(efi::Seconds(70));
  Click(u"Save");
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  EXPECT_EQ(Clock(), "2097-4-30 9:0");
}

TEST_F(DateTimeDialogTest, ATimeOrAMonthPastItsRangeIsBroughtBack) {
  OpenAt({.year = 2021, .month = 1, .day = 31, .hour = 8, .minute = 30});
  // A month past the end becomes the last one, while an hour of 24 or a minute of 75 becomes 0.
  Fill(u"13");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"12"));
  Press(ScanCode::kDown);
  Fill(u"24");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"0"));
  Press(ScanCode::kRight);
  Fill(u"75");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"0"));
  Click(u"Save");
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  EXPECT_EQ(Clock(), "2021-12-31 0:0");
}

TEST_F(DateTimeDialogTest, ADateThatTheClockRefusesIsReportedAndCancelChangesNothing) {
  OpenAt({.year = 2024, .month = 2, .day = 29, .hour = 12});
  // Left from the month wraps round to the year. Changing the year keeps the day, so 29 February
  // 2023 goes to the clock, which refuses it.
  Press(ScanCode::kLeft);
  Fill(u"2023");
  Click(u"Save");
  EXPECT_TRUE(Shows(u"The clock did not accept this date and time."));
  Press(sim::kEnter);
  EXPECT_TRUE(Shows(u"2023"));
  Click(u"Cancel");
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  EXPECT_EQ(Clock(), "2024-2-29 12:0");
}

// The dialog that the box gives back takes the keys struck after the box closed, however soon.
TEST_F(DateTimeDialogTest, TheKeysStruckAfterTheRefusalClosedGoToTheDialog) {
  OpenAt({.year = 2024, .month = 2, .day = 29, .hour = 12});
  Press(ScanCode::kLeft);
  Fill(u"2023");
  Click(u"Save");
  ASSERT_TRUE(Shows(u"The clock did not accept this date and time."));
  // Both keys wait before the machine runs: Enter closes the refusal and Escape, right behind it,
  // must cancel the dialog beneath.
  sim::QueueKey(sim::kEnter);
  sim::QueueKey(ScanCode::kEscape);
  machine.RunFor(efi::Milliseconds(300));
  EXPECT_TRUE(DoesNotShow(u"The clock did not accept"));
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  EXPECT_EQ(Clock(), "2024-2-29 12:0");
}

// What the dialog showed of a reading that the clock could not give was an earlier one, and Save set the
// clock back to it.
TEST_F(DateTimeDialogTest, AClockThatCannotBeReadIsSaidSoAndSetOnlyFromAWholeDateAndTime) {
  OpenAt({.year = 2024, .month = 5, .day = 6, .hour = 7, .minute = 8});
  Click(u"Cancel");
  // The clock moves on to 7:09, a value that the closed dialog never showed, so a save from its
  // old reading of 7:08 would be noticed.
  machine.RunFor(efi::Seconds(60));
  LoseClockReadings();
  machine.RunFor(efi::Seconds(2));
  EXPECT_TRUE(DoesNotShow(u"07:09")) << "the top bar keeps an earlier reading";
  Click(u"--:--");
  ASSERT_TRUE(Shows(u"System Date & Time setting"));
  EXPECT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it."));
  EXPECT_TRUE(DoesNotShow(u"2024"));
  SaveScreenPicture("features/date_time_unreadable");
  Press(ScanCode::kDown);
  Fill(u"11");
  Click(u"Save");
  EXPECT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it.")) << "in a box";
  Press(sim::kEnter);
  ASSERT_TRUE(Shows(u"System Date & Time setting"));
  // The clock is readable just for this check and fails again before the next key, so the dialog
  // gets no reading to fill its blanks.
  sim::FailClockReads(nullptr);
  EXPECT_EQ(Clock(), "2024-5-6 7:9") << "set from an earlier reading";
  LoseClockReadings();

  // Month, day and year; then hour, minute and second.
  Press(ScanCode::kUp);
  for (const std::u16string_view field : {u"12", u"24", u"2025"}) {
    Fill(field);
    // The focus stays on the year, from where Down leads to the hour.
    if (field != u"2025") Press(ScanCode::kRight);
  }
  Press(ScanCode::kDown);
  for (const std::u16string_view field : {u"11", u"30", u"5"}) {
    Fill(field);
    Press(ScanCode::kRight);
  }
  Click(u"Save");
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  sim::FailClockReads(nullptr);
  EXPECT_EQ(Clock(), "2025-12-24 11:30");
}

// A reading that fails while the dialog follows the clock is not saved in its place.
TEST_F(DateTimeDialogTest, SaveWithoutAnEditSetsNothingWhenTheClockStopsBeingReadable) {
  OpenAt({.year = 2024, .month = 5, .day = 6, .hour = 7, .minute = 8});
  LoseClockReadings();
  machine.RunFor(efi::Seconds(2));
  EXPECT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it."));
  // Being static, the counter can be used by a lambda without captures. The hook lets writes
  // succeed, so an unwanted one shows up in the count and not as an error.
  static int writes = 0;
  sim::FailClockWrites([] { return ++writes, EFI_SUCCESS; });
  Click(u"Save");
  EXPECT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it.")) << "in a box";
  EXPECT_EQ(writes, 0);
  sim::FailClockWrites(nullptr);
  Press(sim::kEnter);
  sim::FailClockReads(nullptr);
  machine.RunFor(efi::Seconds(2));
  EXPECT_TRUE(DoesNotShow(u"The clock cannot be read. Enter the whole date and time to set it."));
  EXPECT_TRUE(Shows(u"2024")) << "it follows the clock again";
}

// A field that was entered and left without a digit was taken as typed, so Enter alone on each field set the
// clock from the blanks.
TEST_F(DateTimeDialogTest, AFieldLeftBlankIsNotTakenAsTypedWhenTheClockCannotBeRead) {
  OpenAt({.year = 2024, .month = 5, .day = 6, .hour = 7, .minute = 8});
  Click(u"Cancel");
  LoseClockReadings();
  machine.RunFor(efi::Seconds(2));
  Click(u"--:--");
  ASSERT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it."));
  static int writes = 0;
  sim::FailClockWrites([] { return ++writes, EFI_SUCCESS; });
  for (int field = 0; field < 3; ++field) {
    // Enter alone visits all six fields without a digit; Save must still find them blank and write
    // nothing.
    Fill(u"");
    if (field != 2) Press(ScanCode::kRight);
  }
  Press(ScanCode::kDown);
  for (int field = 0; field < 3; ++field) {
    Fill(u"");
    Press(ScanCode::kRight);
  }
  Click(u"Save");
  sim::FailClockWrites(nullptr);
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(Shows(u"The clock cannot be read. Enter the whole date and time to set it."));
}

}  // namespace
}  // namespace zentor
