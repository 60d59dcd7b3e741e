// A question whose variable could not be read has no value to show. Whatever its kind, its control says
// that it cannot be read, in full, stays grey and takes no key; the defaults and the previous values do not
// put a value in its place, and the save leaves its store as it is.
#include <algorithm>
#include <cstring>
#include <utility>

#include "base/text.h"
#include "board/fan_chip.h"
#include "board/form_driver.h"
#include "board/forms/stores.h"
#include "data/layouts/easy_page.h"
#include "frontend/item_tree.h"
#include "frontend/page_display.h"
#include "frontend/pages/easy_page.h"
#include "frontend/pages/fan_page.h"
#include "gui/control.h"
#include "include/fan_profile_block.h"
#include "include/fan_variables.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/screen_texts.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::SetupSettings;
using efi::ScanCode;

constexpr efi::Guid kSetupEntryMilestone = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr efi::VariableName kDiary{u"Diary", "3C5E7A90-2B4D-4F61-8E73-9A0B1C2D3E4F"_guid};
constexpr std::u16string_view kUnreadable = u"Cannot be read";

// Another driver's form, with a date and a time that it keeps in a variable of its own.
class DiaryDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kDiary.vendor, .title = u"Diary", .help = u""});
    const board::VarStore store = ifr.EfiStore(1, kDiary.vendor, "Diary", 7, efi::kNvBs);
    ifr.Form(1, u"Diary", [&] {
      ifr.Date({u"Next Appointment", u"", store.At(0)}, efi::IfrClockStorage::kVarStore);
      ifr.Time({u"Reminder", u"", store.At(4)}, efi::IfrClockStorage::kVarStore);
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

DiaryDriver gDiary;

struct Question {
  const char* kind;
  std::u16string_view page;
  std::u16string_view prompt;
};

const Question kQuestions[] = {
    {"Switch", u"Onboard Devices", u"Serial Port"},
    {"Number", u"Onboard Devices", u"SMBus Address"},
    {"Text", u"Onboard Devices", u"Asset Tag"},
    {"DropDown", u"Onboard Devices", u"Board Lighting"},
    {"OrderedList", u"PCI Express Configuration", u"Display Priority"},
    {"Date", u"Diary", u"Next Appointment"},
    {"Time", u"Diary", u"Reminder"},
};

// The stored values differ from every default and zero: On, 1F, a tag, Never and a changed order.
SetupSettings StoredSettings() {
  SetupSettings settings = StoredValue<SetupSettings>(SetupSettings::kVariable).value();
  settings.serialPort = 1;
  settings.smbusAddress = 0x1F;
  settings.lighting = 2;
  const uint8_t order[] = {3, 1, 2};
  std::copy(std::begin(order), std::end(order), settings.displayOrder);
  std::fill(std::begin(settings.assetTag), std::end(settings.assetTag), u'\0');
  std::u16string_view(u"Desk 7").copy(settings.assetTag, std::size(settings.assetTag));
  return settings;
}

const Bytes kDiaryDays = MakeBytes({0xE8, 0x07, 3, 14, 9, 30, 0});  // 14 March 2024, 09:30:00

// The value widget of the row with this prompt on the page shown.
CControl* ValueControl(std::u16string_view prompt) {
  CControl* found = nullptr;
  ForEachNode(*gShownTree, [&](SetupItemNode& node) {
    if (node.item.kind != ItemKind::kControlPrompt || Trim(node.item.shownValue.Text()) != prompt) return;
    found = node.parent->children.back()->Widget();
  });
  return found;
}

class UnreadableQuestions : public SetupTest, public testing::WithParamInterface<Question> {
 protected:
  void SetUp() override {
    machine.InstallBoard();
    settings_ = ToBytes(BytesOf(StoredSettings()));
    Store(SetupSettings::kVariable, settings_, efi::kNvBs);
    Store(kDiary, kDiaryDays, efi::kNvBs);
    gDiary.PublishForms();
    static const int* entered = nullptr;
    entered = &WatchMilestone(kSetupEntryMilestone);
    sim::FailVariableReads([](const efi::VariableName& variable) {
      const bool failing = (variable.name == SetupSettings::kVariable.name &&
                            variable.vendor == SetupSettings::kVariable.vendor) ||
                           (variable.name == kDiary.name && variable.vendor == kDiary.vendor);
      return failing && *entered > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
  void TearDown() override { sim::FailVariableReads(nullptr); }

  // What the row shows says that it cannot be read, whole, and the control is grey.
  static void ExpectUnreadable(std::u16string_view prompt, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(ValueOf(prompt), kUnreadable);
    const std::optional<ScreenText> shown = FindText(kUnreadable);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->clipped);
    const CControl* control = ValueControl(prompt);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetState(), DisplayState::kDisabled);
  }

  Bytes settings_;
};

TEST_P(UnreadableQuestions, SayItCannotBeReadAndChangeNothing) {
  const Question& question = GetParam();
  EnterSetup();
  Open({u"Advanced", question.page});
  ExpectUnreadable(question.prompt, "at entry");
  if (std::strcmp(question.kind, "Switch") == 0) SaveScreenPicture("hardening/unreadable_questions");
  if (std::strcmp(question.kind, "Date") == 0) SaveScreenPicture("hardening/unreadable_clock_questions");

  const GuiRect box = ValueControl(question.prompt)->GetView()->GetBounds();
  machine.Click(box.left + 8, (box.top + box.bottom) / 2);
  Settle();
  Press({u'+', u'-', sim::kEnter});
  Type(u"5");
  Press(sim::kEnter);
  ExpectUnreadable(question.prompt, "after +, -, Enter and a digit");

  Press(ScanCode::kF5);
  Click(u"Ok");
  ExpectUnreadable(question.prompt, "after the optimized defaults");
  Press(ScanCode::kF2);
  Click(u"Ok");
  ExpectUnreadable(question.prompt, "after the previous values");

  // A change that can be saved, so that F10 saves.
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(SetupSettings::kVariable), settings_);
  EXPECT_EQ(Stored(kDiary), kDiaryDays);
}

// The start page's own controls over the same settings: the profile of the system tuning is kept in "Setup".
class UnreadableOnTheStartPage : public UnreadableQuestions {
 protected:
  // The fan settings cannot be read from setup entry on.
  void EnterStartPageWithFanSettingsUnreadable() {
    static const int* entered = nullptr;
    entered = &WatchMilestone(kSetupEntryMilestone);
    sim::FailVariableReads([](const efi::VariableName& variable) {
      const bool isFans =
          variable.name == variables::kFanSettings.name && variable.vendor == variables::kFanSettings.vendor;
      return isFans && *entered > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    EnterStartPage();
  }

  static std::vector<std::u16string> FanPreviewTexts() {
    return VisibleTextsIn(gEasyPageTree[layouts::easy_page::kFans].view);
  }
};

TEST_F(UnreadableOnTheStartPage, TheTuningProfileSaysItCannotBeReadAndTakesNoClick) {
  namespace ids = layouts::easy_page;
  EnterSetup();
  Press(ScanCode::kF7);  // the start page's choice is kept in "Setup" too
  const auto name = [] { return VisibleTextsIn(gEasyPageTree[ids::kTuningName].view); };
  EXPECT_THAT(name(), testing::ElementsAre(std::u16string(kUnreadable)));
  SaveScreenPicture("hardening/unreadable_tuning_profile");
  for (const NodeId button : {ids::kTuningNext, ids::kTuningPrevious, ids::kTuningShape}) {
    const GuiRect box = gEasyPageTree[button].view->GetBounds();
    machine.Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    machine.RunFor(efi::Milliseconds(500));
    EXPECT_THAT(name(), testing::ElementsAre(std::u16string(kUnreadable))) << "after a click";
  }
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(SetupSettings::kVariable), settings_);
}

// The fan page's profiles are kept in a variable of their own. With it unreadable from entry, no curve and
// no profile is shown as the stored one, and nothing on the page changes the settings or drives a fan.
TEST_F(UnreadableOnTheStartPage, TheFanPageShowsNoProfileAsStoredWhenItsSettingsCannotBeRead) {
  FanSettings turbo = StoredValue<FanSettings>(variables::kFanSettings).value();
  turbo[0].mode = FanControlMode::kVariantA;
  turbo[0].profile = static_cast<uint8_t>(FanProfile::kTurbo);
  const Bytes fans = ToBytes(BytesOf(turbo));
  Store(variables::kFanSettings, fans, efi::kNvBs);
  const Bytes calibration = Stored(variables::kFanCalibrationData);
  EnterStartPageWithFanSettingsUnreadable();
  EXPECT_THAT(FanPreviewTexts(), testing::Contains(std::u16string(kUnreadable)))
      << "the start page's preview";
  SaveScreenPicture("hardening/unreadable_fan_preview");

  Press(ScanCode::kF6);
  SaveScreenPicture("hardening/unreadable_fan_settings");
  EXPECT_THAT(FocusedTexts(), testing::Not(testing::ElementsAre(u"Standard"))) << "the defaults' profile";
  for (const ScreenText& text : VisibleTexts()) EXPECT_FALSE(text.clipped) << Narrow(text.text);
  const auto fanSpeeds = [] {
    return std::pair(board::FanSpeedRpm(board::FanIndex::kCpu, 45),
                     board::FanSpeedRpm(board::FanIndex::kChassis, 45));
  };
  const auto speeds = fanSpeeds();
  for (const std::u16string_view fan : {u"CPU FAN", u"CHA1 FAN"}) {
    SCOPED_TRACE(Narrow(fan));
    Click(fan);
    EXPECT_TRUE(Shows(kUnreadable));
    EXPECT_TRUE(DoesNotShow(u"PWM")) << "the kind of fan is a stored setting too";
    for (const char16_t* control : {u"Full Speed", u"Manual", u"Apply", u"Optimize All"}) Click(control);
    const auto reachable = testing::ElementsAre(testing::AnyOf(u"CPU FAN", u"CHA1 FAN", u"Exit (ESC)"));
    for (const ScanCode key : {ScanCode::kRight, ScanCode::kDown, ScanCode::kRight, ScanCode::kUp}) {
      Press(key);
      EXPECT_THAT(FocusedTexts(), reachable) << "the keys pass over what is greyed";
    }
    ASSERT_TRUE(gFanPageTree.IsShown());
  }
  EXPECT_EQ(fanSpeeds(), speeds) << "a fan was driven";
  Press(ScanCode::kEscape);
  Press(ScanCode::kF6);
  EXPECT_THAT(FocusedTexts(), testing::Not(testing::ElementsAre(u"Full Speed")));
  Press(ScanCode::kEscape);
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(variables::kFanSettings), fans);
  EXPECT_EQ(Stored(variables::kFanCalibrationData), calibration) << "the fans were tuned anew";
}

// Settings that could not be read at entry and read again later: once the fan page has read them, the start
// page's preview shows them too, not that they cannot be read.
TEST_F(UnreadableOnTheStartPage, TheFanPreviewFollowsSettingsThatTheFanPageReadAgain) {
  EnterStartPageWithFanSettingsUnreadable();
  ASSERT_THAT(FanPreviewTexts(), testing::Contains(std::u16string(kUnreadable)));

  sim::FailVariableReads(nullptr);
  Press(ScanCode::kF6);
  ASSERT_TRUE(gFanPageTree.IsShown());
  EXPECT_TRUE(DoesNotShow(kUnreadable)) << "the fan page read the settings";
  Press(ScanCode::kEscape);
  ASSERT_FALSE(gFanPageTree.IsShown());
  EXPECT_THAT(FanPreviewTexts(), testing::Not(testing::Contains(std::u16string(kUnreadable))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableQuestions, testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace zentor
