/*
 * Checks the date and time pickers and the clock text against a simulated platform clock. A picker
 * is given a value, opened, stepped by keys or pointer and then closed; the value it reports is
 * the second event, after the one for opening. The clock text is given no value: it reads the
 * platform's time and language itself, so those tests change the platform and let simulated time
 * pass.
 */
#include "engine/hii_strings.h"
#include "gui/controls/date_time_picker.h"
#include "gui/controls/date_time_text.h"
#include "sim/clock.h"
#include "tests/gui/controls/controls_test.h"
#include "tests/gui/controls/sample_styles.h"

namespace zentor {
namespace {

using PickerTest = ControlsTest;
using ClockTest = ControlsTest;

// The other fields stay zero, so whole time records can be compared once a test has set the hour,
// minute or second it needs.
efi::Time Date(int year, int month, int day) {
  efi::Time time{};
  time.year = year;
  time.month = month;
  time.day = day;
  return time;
}

TEST_F(PickerTest, StepsDatesByTheGregorianCalendar) {
  constexpr ScanCode kUp = ScanCode::kUp, kDown = ScanCode::kDown, kLeft = ScanCode::kLeft,
                     kRight = ScanCode::kRight;
  // Editing starts at the day; Right goes on to the month and then the year, and Left from the day
  // wraps to the year. A field wraps without carrying: 01/31 steps up to 01/01, and the year 2100
  // to 1990. A day too large for its new month is cut, so 03/31 with the month stepped up gives
  // 04/30. 2000 is a leap year and 2100 is not.
  const struct {
    efi::Time from;
    std::vector<ScanCode> keys;
    std::u16string_view to;
  } cases[] = {
      {Date(2023, 1, 31), {kUp}, u"01/01/2023"},
      {Date(2000, 2, 1), {kDown}, u"02/29/2000"},
      {Date(2100, 2, 28), {kUp}, u"02/01/2100"},
      {Date(2023, 3, 31), {kRight, kUp}, u"04/30/2023"},
      {Date(2023, 2, 28), {kRight, kUp, kLeft, kUp, kUp, kUp}, u"03/31/2023"},
      {Date(2024, 2, 29), {kLeft, kUp}, u"02/28/2025"},
      {Date(2100, 12, 5), {kRight, kUp, kRight, kUp}, u"01/05/1990"},
      {Date(2023, 4, 31), {}, u"04/30/2023"},
  };
  auto* picker = MakeInput<CDatePicker>(kPickerStyle);
  for (const auto& [from, keys, to] : cases) {
    Give(picker, GUI_VALUE_DATE, from);
    Focus(picker);
    Press(sim::kEnter);
    for (const ScanCode key : keys) Press(key);
    Press(sim::kEnter);
    // Focus has cleared the list, so the four events belong to this case alone. The assertion
    // stops the test before events[1] could be read out of bounds.
    ASSERT_THAT(events, testing::SizeIs(4));  // opened, the value, and closed twice
    // Giving the reported value back makes the text below show what was sent, not what the picker
    // had while editing.
    Give(picker, GUI_VALUE_DATE, events[1].value);
    EXPECT_THAT(TextsOf(picker), ElementsAre(to));
    EXPECT_TRUE(picker->focused);
  }
}

TEST_F(PickerTest, SetsATimeByPointerAndLeavesItAloneOtherwise) {
  auto* picker = MakeInput<CTimePicker>(kPickerStyle);
  efi::Time time = Date(2023, 12, 25);
  time.hour = 23;
  Give(picker, GUI_VALUE_TIME, time);
  const int closedHeight = picker->GetView()->GetHeight();
  const auto clickText = [this](std::u16string_view text, int dy = 0) {
    Click(FindText(text)->CenterX(), FindText(text)->CenterY() + dy);
  };
  Focus(picker);

  // Escape drops the stepped value, and the second opening is ended by a click elsewhere. Two
  // openings and two closings give four timer events and no activation.
  Press({sim::kEnter, ScanCode::kUp, ScanCode::kEscape, sim::kEnter});
  Click(900, 700);
  EXPECT_THAT(TakeEventCodes(), testing::AllOf(testing::SizeIs(4), testing::Each(CTRL_EVENT_TIMER)));

  Press(sim::kEnter);
  clickText(u"Cancel");
  EXPECT_EQ(events[1].code, CTRL_EVENT_ACTIVATE);
  // Cancel does send an activation, but one without a value, so a listener has to look at HasValue
  // before it takes the time.
  EXPECT_FALSE(events[1].value.HasValue());
  events.clear();

  Press(sim::kEnter);
  // A click 28 above a number steps it up and 28 below steps it down: 23 wraps to 00, and the
  // seconds go from 00 to 59 without borrowing from the minutes.
  clickText(u" 23 ", -28);
  clickText(u"00", 28);
  EXPECT_THAT(TextsOf(picker), ElementsAre(u" 00 ", u" 00 ", u"59", u"Set", u"Cancel"));
  clickText(u"Set");
  time.hour = 0;
  time.second = 59;
  // Compares the whole record, so the date 12/25/2023 must have survived the editing of the time.
  EXPECT_EQ(events[1].value, GuiValue(time));
  EXPECT_EQ(picker->GetView()->GetHeight(), closedHeight);
}

TEST_F(ClockTest, FollowsThePlatformsTimeAndActivates) {
  efi::Time time = Date(2023, 12, 25);
  time.hour = 7;
  time.minute = 5;
  time.second = 58;
  sim::SetDateAndTime(time);
  auto* clock = MakeInput<CDateTimeText>(theme::kClock.Box(0, 0, 178, 36));
  EXPECT_THAT(TextsOf(clock), ElementsAre(u"12/25/2023", u"07:05", u"Monday"));
  // Two and a half seconds after 07:05:58 the minute has changed, without anyone giving the clock
  // a value.
  RunFor(2500);
  EXPECT_TRUE(ShowsText(u"07:06"));

  Focus(clock);
  Press(sim::kEnter);
  Click(100, 18);
  Click(160, 8);  // the icon
  EXPECT_EQ(TakeActivations().size(), 3u);

  // No expectation follows: time runs on after the clock has left the tree, and that has to pass
  // without a crash.
  clock->GetView()->RemoveFromParent();
  RunFor(300);
}

TEST_F(ClockTest, NamesTheWeekdayInTheCurrentLanguageAndMakesItFit) {
  sim::SetDateAndTime(Date(2023, 12, 24));
  auto* clock = MakeInput<CDateTimeText>(theme::kClock.Box(0, 0, 178, 36));
  for (const auto& [language, name] : {std::pair("ru-RU", u"Воскресенье"), std::pair("ja-JP", u"日曜日")}) {
    // Nothing tells the clock of the new language; it has to notice by itself within the 200 that
    // follow.
    gPlatformLangCache = language;
    RunFor(200);
    // An assertion, since the next line dereferences what FindText returns.
    ASSERT_THAT(TextsOf(clock), testing::Contains(name));
    EXPECT_FALSE(FindText(name)->clipped) << language;
  }
}

}  // namespace
}  // namespace zentor
