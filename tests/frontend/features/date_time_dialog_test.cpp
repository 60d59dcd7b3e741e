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
    machine.RunFor(efi::Milliseconds(200));
    Click(Format(u"%02d:%02d", time.hour, time.minute));
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
  }

  void Fill(std::u16string_view text) {
    Type(text);
    Press(sim::kEnter);
  }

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
  machine.RunFor(efi::Seconds(12));
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"9"));

  Press(ScanCode::kUp);
  Fill(u"4");
  Press(ScanCode::kRight);
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"30"));
  Fill(u"31");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"30"));
  Press(ScanCode::kRight);
  Type(u"2100");
  machine.RunFor(efi::Seconds(70));
  Click(u"Save");
  EXPECT_TRUE(DoesNotShow(u"System Date & Time setting"));
  EXPECT_EQ(Clock(), "2097-4-30 9:0");
}

TEST_F(DateTimeDialogTest, ATimeOrAMonthPastItsRangeIsBroughtBack) {
  OpenAt({.year = 2021, .month = 1, .day = 31, .hour = 8, .minute = 30});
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

}  // namespace
}  // namespace zentor
