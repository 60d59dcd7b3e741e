// Another driver's dates and times are kept where its form says: in a variable of its own, in the wake-up
// timer or in the clock. Each shows what its store holds, and an edit goes there and nowhere else.
#include "base/format.h"
#include "base/text.h"
#include "board/form_driver.h"
#include "frontend/change_log.h"
#include "frontend/item_tree.h"
#include "frontend/page_display.h"
#include "frontend/question_edit.h"
#include "gui/control.h"
#include "sim/clock.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kDiary{u"Diary", "3C5E7A90-2B4D-4F61-8E73-9A0B1C2D3E4F"_guid};

class DiaryDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kDiary.vendor, .title = u"Diary", .help = u""});
    const board::VarStore store = ifr.EfiStore(1, kDiary.vendor, "Diary", 7, efi::kNvBs);
    ifr.Form(1, u"Diary", [&] {
      ifr.Date({u"Next Appointment", u"", store.At(0)}, efi::IfrClockStorage::kVarStore);
      ifr.Time({u"Reminder", u"", store.At(4)}, efi::IfrClockStorage::kVarStore);
      ifr.Date({u"Wake Date"}, efi::IfrClockStorage::kWakeup);
      ifr.Time({u"Wake Time"}, efi::IfrClockStorage::kWakeup);
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

DiaryDriver gDiary;

const Bytes kDiaryDays = MakeBytes({0xE8, 0x07, 3, 14, 9, 30, 0});  // 14 March 2024, 09:30:00

class DriverClockQuestions : public SetupTest {
 protected:
  void SetUp() override {
    machine.InstallBoard();
    Store(kDiary, kDiaryDays, efi::kNvBs);
    efi::Time wakeup{.year = 2025, .month = 6, .day = 7, .hour = 5, .minute = 45};
    ASSERT_EQ(gRT->SetWakeupTime(true, &wakeup), EFI_SUCCESS);
    gDiary.PublishForms();
    EnterSetup();
    Open({u"Advanced", u"Diary"});
  }

  // The pages show these rows without a way to their pickers; this is what a picker's "Set" hands over, with
  // its first field (the day, or the hour) one down.
  static void StepFirstFieldDown(std::u16string_view prompt) {
    SetupItemNode* value = nullptr;
    ForEachNode(*gShownTree, [&](SetupItemNode& node) {
      if (node.item.kind == ItemKind::kControlPrompt && Trim(node.item.shownValue.Text()) == prompt)
        value = node.parent->children.back().get();
    });
    ASSERT_NE(value, nullptr);
    efi::Time time = value->item.shownValue.Time();
    if (value->item.control->type == ControlType::kDate) {
      --time.day;
    } else {
      --time.hour;
    }
    ActivateQuestion(value->item, time);
  }

  static std::string Clock() {
    efi::Time now;
    EXPECT_EQ(gRT->GetTime(&now, nullptr), EFI_SUCCESS);
    return Format("%d-%d-%d %d:%d", now.year, now.month, now.day, now.hour, now.minute);
  }

  static std::string Wakeup() {
    efi::Boolean enabled = false;
    efi::Boolean pending = false;
    efi::Time time;
    EXPECT_EQ(gRT->GetWakeupTime(&enabled, &pending, &time), EFI_SUCCESS);
    return Format("%d %d-%d-%d %d:%d:%d", enabled, time.year, time.month, time.day, time.hour, time.minute,
                  time.second);
  }
};

TEST_F(DriverClockQuestions, ShowWhatTheirStoreHolds) {
  EXPECT_EQ(ValueOf(u"Next Appointment"), u"03/14/2024");
  EXPECT_EQ(ValueOf(u"Reminder"), u"09:30:00");
  EXPECT_EQ(ValueOf(u"Wake Date"), u"06/07/2025");
  EXPECT_EQ(ValueOf(u"Wake Time"), u"05:45:00");
}

TEST_F(DriverClockQuestions, AnEditOfAVariablesDateIsSavedThereAndLeavesTheClock) {
  const std::string clock = Clock();
  StepFirstFieldDown(u"Next Appointment");
  StepFirstFieldDown(u"Reminder");
  EXPECT_EQ(ValueOf(u"Next Appointment"), u"03/13/2024");
  EXPECT_EQ(ValueOf(u"Reminder"), u"08:30:00");
  EXPECT_EQ(Clock(), clock);
  SaveAndReset();
  EXPECT_EQ(Stored(kDiary), MakeBytes({0xE8, 0x07, 3, 13, 8, 30, 0}));
}

// The save stores a changed date of a variable: the review lists it, and the log keeps it. The clock and the
// wake-up timer are set at once, and no save stores them.
TEST_F(DriverClockQuestions, AChangedDateOfAVariableIsReviewedAndLogged) {
  StepFirstFieldDown(u"Next Appointment");
  StepFirstFieldDown(u"Wake Time");
  const ChangeLines expected = {u"Next Appointment [03/14/2024]->[03/13/2024]"};
  EXPECT_EQ(BuildPendingChanges(), expected);
  Press(efi::ScanCode::kF10);
  EXPECT_TRUE(Shows(expected[0]));
  Press(sim::kEnter);
  ChangeLines logged = ReadChangeLog();
  ASSERT_FALSE(logged.empty());
  logged.erase(logged.begin());
  EXPECT_EQ(logged, expected);
}

TEST_F(DriverClockQuestions, AnEditOfTheWakeUpTimeSetsItAndLeavesTheClock) {
  const std::string clock = Clock();
  StepFirstFieldDown(u"Wake Date");
  StepFirstFieldDown(u"Wake Time");
  EXPECT_EQ(Wakeup(), "1 2025-6-6 4:45:0");
  EXPECT_EQ(ValueOf(u"Wake Date"), u"06/06/2025");
  EXPECT_EQ(Clock(), clock);
  EXPECT_EQ(Stored(kDiary), kDiaryDays);
}

}  // namespace
}  // namespace zentor
