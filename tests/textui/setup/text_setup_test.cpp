// The text-mode setup over the board's forms, driven as its owner would drive it.
#include <gmock/gmock.h>

#include <cstdlib>

#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"
#include "board/boot_options.h"
#include "board/forms/main_forms.h"
#include "efi/variables.h"
#include "engine/defaults.h"
#include "engine/ifr/table_builder.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "engine/value_cache.h"
#include "include/boot_options.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "include/text_screen.h"
#include "sim/clock.h"
#include "sim/drive.h"
#include "sim/variables.h"
#include "tests/support/drive_faults.h"
#include "tests/support/engine_test.h"
#include "tests/support/folders.h"
#include "tests/support/post_test.h"
#include "tests/support/test_forms.h"
#include "textui/screen_buffer.h"
#include "textui/setup/ui_application.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using efi::IfrType;
using sim::kBackspace;
using sim::kEnter;
using sim::kTab;

// These tests run the text-mode setup on a simulated machine and judge it by the screen, by the
// cached control values and by what is stored in variables. Show prepares the engine and starts
// the event loop inside the machine; keys and clicks from the test then reach it as actions, one
// step each. A test uses either the board's own forms or a small form set that it publishes
// itself, which has to happen before Show unless a late arrival is what is tested. Faults are
// injected through hooks of the simulator, set after the steps that must still succeed and removed
// before the stored state is read back.
class TextSetupTest : public PostTest {
 protected:
  // Shows a form of the board, or with `own` form 1 of that form set.
  void Show(uint16_t formId, const TestForms* own = nullptr) {
    // A test that needs something between the start of POST and the setup calls StartPost itself;
    // it must not run a second time here.
    if (gVariableList.empty()) StartPost();
    // The arguments are captured by value, because the loop goes on running in the machine after
    // Show has returned.
    machine.Start([this, formId, own] {
      PrepareEngine();
      application_ =
          std::make_unique<UiApplication>(own ? own->Page(formId).number : BoardPage(formId), pageGroups_);
      // The first step needs no input. After it, each step follows an action, until one of them
      // makes the application exit.
      for (application_->Step(); !application_->exiting();) {
        ActionSource& input = application_->input();
        // A waiting click is put into the source as if a pointer had sent it. The exchange empties
        // click_, so one Click gives one action.
        if (click_)
          static_cast<ActionData&>(input) = {.type = ActionType::kMouse,
                                             .pointer = *std::exchange(click_, {})};
        if (input.GetAction() == EFI_SUCCESS) application_->Step();
      }
    });
    // The application is created inside the machine, so it has to run a little before the test may
    // touch application_.
    ASSERT_TRUE(machine.RunUntil([this] { return application_ != nullptr; }));
  }

  // The form set is published before Show, whose table rebuild then picks it up. forms_ keeps it
  // alive for the whole test, so the returned reference stays valid as long as no other form set
  // is put there.
  TestForms& ShowOwnForm(const std::function<void(TestForms&)>& body) {
    StartPost();
    forms_ = std::make_unique<TestForms>();
    forms_->ifr.Form(1, u"Own", [&] { body(*forms_); });
    EXPECT_EQ(forms_->Publish(forms_->ifr), EFI_SUCCESS);
    Show(1, forms_.get());
    return *forms_;
  }

  void Click(std::u16string_view text, ClickType click = ClickType::kLeftClick) {
    const auto place = Find(text);
    ASSERT_TRUE(place) << sim::ScreenText();
    // Only leaves the click for the loop in Show, which takes it while the machine runs. The place
    // is the first cell of the text that Find returned.
    click_ = {static_cast<int>(place->row), static_cast<int>(place->column), click};
    machine.RunFor(efi::Milliseconds(200));
  }

  void Focus(std::u16string_view prompt) {
    // Bounds the search, so that a prompt which can never be focused ends in a failure with the
    // screen printed, not in an endless loop.
    constexpr int kLongestPage = 60;
    // Only Down is pressed: a row above the focus is reached by wrapping round the end of the
    // page. If the prompt is focused already, no key is pressed.
    for (int presses = 0; presses < kLongestPage && !IsFocused(prompt); ++presses) machine.Press(kDown);
    ASSERT_TRUE(IsFocused(prompt)) << sim::ScreenText();
  }

  void Activate(std::u16string_view prompt) {
    Focus(prompt);
    machine.Press(kEnter);
  }

  void Enter(std::u16string_view text) {
    machine.Type(text);
    machine.Press(kEnter);
  }

  // The focus is told by its colours alone. Find comes first, so a prompt that is not on the
  // screen counts as not focused.
  static bool IsFocused(std::u16string_view prompt) {
    constexpr uint8_t kFocusColors = 0x7F;
    return Find(prompt) && AttributeOf(prompt) == kFocusColors;
  }

  // What stands between the prompt and the help area.
  static std::string ValueOf(std::u16string_view prompt) {
    const auto place = Find(prompt);
    // Returning the whole screen makes the comparison fail and print what was there instead.
    if (!place) return sim::ScreenText();
    const std::u16string rest = sim::TextRow(place->row).substr(place->column + prompt.size());
    // Cuts at the first border or scroll bar cell, which keeps the help text out of the value.
    // Without such a cell the rest of the row is taken.
    return Narrow(Trim(rest.substr(0, rest.find_first_of(u"│├▲▼█░"))));
  }

  static testing::AssertionResult Shows(std::u16string_view text) {
    return Find(text) ? testing::AssertionSuccess() : testing::AssertionFailure() << sim::ScreenText();
  }

  // With ZENTOR_WRITE_REFERENCES set in the environment, the screen becomes the snapshot.
  static void ExpectSnapshot(const std::string& name) {
    const std::string path = SourcePath("tests/textui/setup/screens/" + name + ".txt");
    const std::string screen = sim::ScreenText();
    // The file is written before it is read back, so the comparison below holds in this mode and
    // the new snapshot has to be checked by eye.
    if (std::getenv("ZENTOR_WRITE_REFERENCES")) WriteHostFile(path, std::as_bytes(std::span(screen)));
    const Bytes snapshot = ReadHostFile(path);
    EXPECT_EQ(screen, std::string(reinterpret_cast<const char*>(snapshot.data()), snapshot.size()));
  }

  // Given to the application when it is created, so a test must fill it before Show. Members are
  // destroyed in reverse order, so the application goes first, before the forms and groups that it
  // was built on.
  std::vector<PageGroupRecord> pageGroups_;
  std::unique_ptr<TestForms> forms_;
  std::unique_ptr<UiApplication> application_;

 private:
  // Runs inside the machine before the application is created. The table rebuild is the step
  // through which a form set published before Show gets its pages.
  static void PrepareEngine() {
    gPostStatus = PostStatus::kSetup;
    ASSERT_EQ(LoadBootOptions(), EFI_SUCCESS);
    ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
    ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
    ASSERT_EQ(LoadVariableCache(&gStdDefaultsCache), EFI_SUCCESS);
    ApplyBootFlowPageFilter();
    UpdateBannerStrings();
    InitScreenLayout();
    ClearScreenBuffer();
  }

  // Compares the form id alone, which does not tell form sets apart; for a test's own forms, Show
  // asks TestForms for the page instead. An id without a page falls back to the root page.
  static PageNumber BoardPage(uint16_t formId) {
    for (const auto& page : gPageList) {
      if (page->formId == formId) return page->number;
    }
    return kRootPage;
  }

  std::optional<PointerEvent> click_;
};

TEST_F(TextSetupTest, TheMenuBarAndSubmenusLeadThroughThePagesAndEscLeadsBack) {
  Show(board::kMainForm);
  machine.Press(kRight);
  ExpectSnapshot("tuning_100x31");
  machine.Press(kRight);
  Activate(u"Onboard Devices");
  // Within a submenu Right does not switch to the next page of the menu bar: the snapshot still
  // shows Onboard Devices.
  machine.Press(kRight);
  ExpectSnapshot("onboard_devices_100x31");
  machine.Press(kEscape);
  EXPECT_TRUE(IsFocused(u"Onboard Devices"));
  // Two Rights led here from the first page shown, so four Lefts go on past it to another part of
  // the menu bar.
  machine.Press({kLeft, kLeft, kLeft, kLeft});
  EXPECT_TRUE(Shows(u"Save Changes"));
}

TEST_F(TextSetupTest, PageGroupsOrderTheMenuBarWhichPagesWhenItIsFull) {
  const PageGroupRecord boot{board::kMainFormSetGuid, board::kBootForm};
  // One page may stand in the bar many times. Fifteen times "Boot" with two blanks between take 88
  // columns, which pushes Advanced and Main into a second stretch of the bar.
  pageGroups_.assign(15, boot);
  pageGroups_.push_back({board::kMainFormSetGuid, board::kTuningForm, kOwnHiiHandle});
  pageGroups_.push_back({.formId = board::kTuningForm});
  pageGroups_.push_back({board::kMainFormSetGuid, board::kSecurityForm});  // not a top-level page
  pageGroups_.push_back({board::kMainFormSetGuid, board::kAdvancedForm});
  pageGroups_.push_back({board::kMainFormSetGuid, board::kMainForm});
  // Only the row with the page titles, without the blanks around it.
  const auto bar = [] { return std::u16string(Trim(sim::TextRow(1))); };
  Show(board::kMainForm);
  // The titles follow the order of the records, so Advanced stands before Main. The arrow shows
  // that there are more to the left.
  EXPECT_EQ(bar(), u"◄ Advanced  Main");
  // Main is the last entry, so Right wraps to the first one and the bar turns back to its first
  // stretch.
  machine.Press(kRight);
  EXPECT_TRUE(bar().starts_with(u"Boot  Boot") && bar().ends_with(u'►')) << sim::ScreenText();
}

TEST_F(TextSetupTest, TheThumbMovesWhenThePageIsOneRowTooLong) {
  ShowOwnForm([](TestForms& own) {
    // 26 rows are one more than fit. The thumb has a single row to move, and a position rounded
    // down too early would leave it at the top even at the end of the page.
    for (int row = 1; row <= 26; ++row) own.ifr.CheckBox({Format(u"Row %02d", row), u""});
  });
  // Find returns the top cell of the thumb. Without a thumb, value() throws and the test fails.
  const auto thumbRow = [] { return Find(u"█").value().row; };
  EXPECT_EQ(thumbRow(), 4u);
  machine.Press(kEnd);
  EXPECT_EQ(thumbRow(), 5u);
}

TEST_F(TextSetupTest, ASmallScreenHasItsOwnLayout) {
  // The mode has to be set before POST starts. Show then leaves POST alone and computes its layout
  // from the size chosen here.
  sim::SetTextModes({{80, 25}}, 0);
  StartPost();
  UseFallbackScreenSize();
  Show(board::kTuningForm);
  Activate(u"Overclock Tuner");
  ExpectSnapshot("options_80x24");
}

TEST_F(TextSetupTest, ALongPageScrollsAndWrapsAndSkipsGrayedRows) {
  ShowOwnForm([](TestForms& own) {
    own.ifr.Subtitle(u"A heading");
    for (int row = 1; row <= 40; ++row) {
      const std::u16string prompt =
          Format(u"Row %02d%s", row, row == 39 ? u" has a prompt that needs a second line" : u"");
      // Rows 10, 20, 30 and 40 are grayed, so both the end of the page and its middle have a row
      // to pass over.
      own.ifr.GrayOutIf(row % 10 == 0 ? board::Always() : board::Never(), [&] {
        own.ifr.CheckBox({prompt, u""});
      });
    }
  });
  // Up from the first row wraps to the end and passes over the grayed row 40. Row 39 takes two
  // lines, both of which must be scrolled into view.
  machine.Press(kUp);
  EXPECT_TRUE(IsFocused(u"Row 39"));
  ExpectSnapshot("scrolled_100x31");
  machine.Press(kDown);
  EXPECT_TRUE(IsFocused(u"Row 01"));
  // The heading cannot take the focus, yet it comes back into view with the first row below it.
  EXPECT_TRUE(Shows(u"A heading"));
  Focus(u"Row 29");
  machine.Press({kDown, kDown});
  EXPECT_TRUE(IsFocused(u"Row 31"));
  machine.Press(kHome);
  EXPECT_TRUE(IsFocused(u"Row 01"));
}

TEST_F(TextSetupTest, AValueReachesItsVariableOnlyWhenSaved) {
  Show(board::kOnboardDevicesForm);
  // Reads the variable itself, not the setup's cache, so it shows a change only after a save.
  const auto stored = [] {
    return StoredVariable(variables::kBoardSetup).value()[offsetof(board::SetupSettings, smbusAddress)];
  };
  Focus(u"SMBus Address");
  // The field is hexadecimal, and 0x78 is outside its range. Once the message is dismissed, the
  // old value 1f stands again.
  Enter(u"78");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  machine.Press(kEnter);
  EXPECT_EQ(ValueOf(u"SMBus Address"), "1f");
  // "g" is no hexadecimal digit and is dropped, which leaves 2a; the plus then steps it to 2b.
  Enter(u"2gA");
  machine.Press(u'+');
  EXPECT_EQ(ValueOf(u"SMBus Address"), "2b");
  EXPECT_EQ(stored(), std::byte{0x1F});

  Click(u"F4: Save & Exit");
  EXPECT_TRUE(Shows(u"Save configuration and exit?"));
  machine.Press(kEnter);
  EXPECT_TRUE(application_->exiting());
  EXPECT_EQ(stored(), std::byte{0x2B});
}

// A question whose variable could not be read shows that, whatever its kind: any value would be made up.
// It is grey, takes no key, and the save leaves its variable as it is.
TEST_F(TextSetupTest, QuestionsThatCannotBeReadSaySoAndTakeNoKey) {
  static constexpr efi::VariableName kLedger{u"Ledger", "7D1E3F50-6A2B-4C8D-9E0F-1A2B3C4D5E6F"_guid};
  Bytes stored(32);
  const auto put = [&stored](size_t offset, std::initializer_list<uint8_t> bytes) {
    for (const uint8_t byte : bytes) stored[offset++] = std::byte{byte};
  };
  // Each value is a legal one for its question, so the screen must say that it cannot be read even
  // though nothing is wrong with the data itself.
  put(0, {1, 3, 0x1F});
  put(4, {'D', 0, 'e', 0, 's', 0, 'k', 0});
  put(20, {3, 1, 2});
  put(24, {0xE8, 0x07, 3, 14, 9, 30, 0});
  // Stored before the hook is set, which lets reads of this one variable fail and all others
  // through.
  Store(kLedger, stored, efi::kNvBs);
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == kLedger.name && variable.vendor == kLedger.vendor ? EFI_DEVICE_ERROR
                                                                              : EFI_SUCCESS;
  });
  ShowOwnForm([](TestForms& own) {
    const board::VarStore ledger = own.ifr.EfiStore(2, kLedger.vendor, "Ledger", 32, efi::kNvBs);
    own.ifr.CheckBox({u"Switch Question", u"", ledger.At(0)});
    own.ifr.OneOf({u"Choice Question", u"", ledger.At(1)}, {{u"Low", 1}, {u"Mid", 2}, {u"High", 3}});
    own.ifr.Numeric({u"Number Question", u"", ledger.At(2)},
                    {.minimum = 8, .maximum = 0x77, .standard = 0x10, .display = efi::IfrDisplay::kHex});
    own.ifr.String({u"Text Question", u"", ledger.At(4)}, 0, 8);
    own.ifr.OrderedList({u"Order Question", u"", ledger.At(20)}, {{u"One", 1}, {u"Two", 2}, {u"Three", 3}});
    own.ifr.Date({u"Date Question", u"", ledger.At(24)}, efi::IfrClockStorage::kVarStore);
    own.ifr.Time({u"Time Question", u"", ledger.At(28)}, efi::IfrClockStorage::kVarStore);
    // The only question in a store that can be read, so the first focus has to pass over the seven
    // rows above it.
    own.ifr.CheckBox({u"Readable", u"", own.store.At(0)});
  });
  struct Row {
    std::u16string_view prompt;
    const char* shown;
  };
  const Row rows[] = {
      {u"Switch Question", "[Cannot be read]"}, {u"Choice Question", "[Cannot be read]"},
      {u"Number Question", "Cannot be read"},   {u"Text Question", "Cannot be read"},
      {u"Order Question", "[Cannot be read]"},  {u"Date Question", "[Cannot be read]"},
      {u"Time Question", "[Cannot be read]"},
  };
  for (const Row& row : rows) EXPECT_EQ(ValueOf(row.prompt), row.shown) << Narrow(row.prompt);
  ExpectSnapshot("unreadable_100x31");
  EXPECT_TRUE(IsFocused(u"Readable"));
  // The keys try stepping, opening and typing on each row after a click on it. None of them may
  // change what is shown.
  for (const Row& row : rows) {
    Click(row.prompt);
    machine.Press({u'+', u'-', kEnter, u'5', kEnter});
    EXPECT_EQ(ValueOf(row.prompt), row.shown) << Narrow(row.prompt) << " after keys";
  }
  // Loading defaults or previous values would be another way to give these questions a value, so
  // both commands are confirmed and must leave them alone.
  for (const std::u16string_view command : {u"F3: Optimized Defaults", u"F2: Previous Values"}) {
    Click(command);
    machine.Press(kEnter);
    for (const Row& row : rows) EXPECT_EQ(ValueOf(row.prompt), row.shown) << Narrow(command);
  }

  Click(u"F4: Save & Exit");
  machine.Press(kEnter);
  EXPECT_TRUE(application_->exiting());
  // The hook also stops the test's own read, so it has to go before the comparison with the
  // original bytes.
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(kLedger), stored);
}

// A choice that a condition over a value that cannot be read leaves out of the list is still the stored
// one: it is shown, and nothing takes its place.
TEST_F(TextSetupTest, AChoiceHiddenByAConditionThatCannotBeReadIsShownAndKept) {
  static constexpr efi::VariableName kGate{u"Gate", "2B7C4E91-5D3A-4F86-B1C0-7E9A2D4F6B13"_guid};
  Store(kGate, MakeBytes({1}), efi::kNvBs);
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == kGate.name && variable.vendor == kGate.vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  const TestForms& forms = ShowOwnForm([](TestForms& own) {
    own.Store(0, {2});
    const board::VarStore gate = own.ifr.EfiStore(2, kGate.vendor, "Gate", 1, efi::kNvBs);
    const auto gateId = own.ifr.Numeric({u"Gate", u"", gate.At(0)}, {.maximum = 9});
    own.ifr.OneOf({u"Choice", u"", own.store.At(0), 0, 0,
                   [&] {
                     own.ifr.AddOption({u"One", 1});
                     // The stored gate is 1, so a readable gate would leave Two in the list. Only
                     // the failed read takes it out, while 2 is the value stored for the question.
                     own.ifr.SuppressIf(board::Equals(gateId, 0), [&] { own.ifr.AddOption({u"Two", 2}); });
                   }},
                  {});
  });
  EXPECT_EQ(ValueOf(u"Choice"), "[Two]");
  EXPECT_EQ(GetControlNumber(forms.Control(u"Choice")), 2u);
  sim::FailVariableReads(nullptr);
}

TEST_F(TextSetupTest, TheRootPageShowsOnlyTheExitItems) {
  Show(board::kMainForm);
  // A second page object for the root page, drawn straight from the test, since no key in the menu
  // bar is needed to reach it.
  UiPage root(*GetPageRecord(kRootPage), *application_);
  ASSERT_EQ(root.Draw(), EFI_SUCCESS);
  // Draw only fills the screen buffer. The flush brings it to the screen that Find and IsFocused
  // read.
  FlushScreenBuffer();
  EXPECT_TRUE(IsFocused(u"Load Fail-Safe Defaults"));
  EXPECT_TRUE(Shows(u"Reset Without Saving"));
  EXPECT_EQ(root.frame(FrameType::kControls).controls().size(), 6u);
}

TEST_F(TextSetupTest, ButtonsReachTheDriverWhichMayHoldASubmenuBack) {
  // Two forms are needed here, so the form set is built by hand: ShowOwnForm defines form 1 only.
  StartPost();
  forms_ = std::make_unique<TestForms>();
  board::IfrBuilder& ifr = forms_->ifr;
  ifr.Form(1, u"Own", [&] {
    ifr.Goto({u"Guarded", u"", {}, efi::kIfrQuestionCallback}, {.formId = 2, .question = 7});
    ifr.Action({u"Act", u"", {}, efi::kIfrQuestionCallback | efi::kIfrQuestionResetRequired});
    ifr.Numeric({u"Level", u"", forms_->store.At(0)}, {.maximum = 99, .standard = 42});
    ifr.ResetButton(u"Restore", u"", 0);
    ifr.Goto({u"Skip", u""}, {.formId = 1, .question = 8});
    ifr.CheckBox({.prompt = u"Near", .id = 8});
  });
  // The link names question 7, so it must land on the second row and not simply on the first one
  // of the page.
  ifr.Form(2, u"Inner",
           [&] { ifr.CheckBox({u"Passed over"}), ifr.CheckBox({.prompt = u"Landing", .id = 7}); });
  ASSERT_EQ(forms_->Publish(ifr), EFI_SUCCESS);
  Show(1, forms_.get());
  // The driver refuses each callback until one of type kOther arrives, which is what the Act
  // button sends. From then on it agrees to all of them.
  Status answer = EFI_ACCESS_DENIED;
  forms_->onCallback = [&](board::FormDriver::Call& call) {
    if (call.type == IfrType::kOther) answer = EFI_SUCCESS;
    return answer;
  };
  // The driver refuses, so the submenu does not open. The next line can find Restore only because
  // the first form is still shown.
  Activate(u"Guarded");
  Activate(u"Restore");
  EXPECT_EQ(ValueOf(u"Level"), "42");
  Activate(u"Act");
  EXPECT_TRUE(gResetRequired);
  Activate(u"Skip");
  EXPECT_TRUE(IsFocused(u"Near")) << "a link may lead within its page";
  Activate(u"Guarded");
  EXPECT_TRUE(IsFocused(u"Landing"));
}

TEST_F(TextSetupTest, ARightClickAsksWhetherToQuit) {
  Show(board::kMainForm);
  Click(u"Motherboard", ClickType::kRightClick);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  machine.Press(kEscape);
  EXPECT_FALSE(application_->exiting());
}

// The language is stored as it is chosen, so a quit without saving puts it back, and says when it could not.
TEST_F(TextSetupTest, AQuitThatCannotPutTheLanguageBackSaysSo) {
  Show(board::kMainForm);
  Focus(u"System Language");
  machine.Press(u'+');
  // The string ends at the terminator stored in the variable, not at the variable's size.
  const auto storedLanguage = [] {
    const Bytes value = StoredVariable(variables::kLanguage).value();
    return std::string(reinterpret_cast<const char*>(value.data()));
  };
  const std::string chosen = storedLanguage();
  ASSERT_NE(chosen, "en-US");
  // Set only after the new language has been stored, so the write that fails is the one that puts
  // the old language back.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == variables::kLanguage.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Click(u"Motherboard", ClickType::kRightClick);
  machine.Press(kEnter);
  EXPECT_TRUE(Shows(u"(Device Error)"));
  // The message only informs: once it is dismissed, the setup quits and the chosen language stays
  // stored.
  machine.Press(kEnter);
  sim::OnVariableWrite(nullptr);
  EXPECT_TRUE(application_->exiting());
  EXPECT_EQ(storedLanguage(), chosen);
}

// What a save stored in part stays stored, and a reset that it needs stays due after a quit without saving.
TEST_F(TextSetupTest, ASaveInPartSaysSoAndKeepsItsReset) {
  Show(board::kCpuForm);
  Focus(u"Active Cores");
  machine.Press(u'+');
  // The reset becomes due when the value is changed, not when it is saved.
  ASSERT_TRUE(gResetRequired);
  // Only writes of this variable fail, so others in the same save succeed and the save ends in
  // part.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == std::u16string_view(u"Timeout") ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Click(u"F4: Save & Exit");
  machine.Press(kEnter);
  const bool told = Shows(u"Only part of the settings");
  EXPECT_TRUE(told);
  // Enter dismisses the message. If it did not appear, the key would go to the page and open
  // something there, which would confuse the steps below.
  if (told) machine.Press(kEnter);
  sim::OnVariableWrite(nullptr);
  // After a save in part the setup stays open, so that its owner can try again or quit.
  EXPECT_FALSE(application_->exiting());
  Click(u"Active Cores", ClickType::kRightClick);
  machine.Press(kEnter);
  EXPECT_TRUE(application_->exiting());
  EXPECT_TRUE(gResetRequired);
}

TEST_F(TextSetupTest, OptionsWrapAreRepairedInFullAndShowDependentRows) {
  const TestForms& forms = ShowOwnForm([](TestForms& own) {
    // The four bytes make 0x09090909, which is no option. The repair must write the default over
    // all of them: 0x20000 does not fit in 16 bits, so a narrower write would show.
    own.Store(0, {9, 9, 9, 9});
    const auto mode = own.ifr.OneOf({u"Mode", u"", own.store.At(0)},
                                    {{u"Low", 1}, {u"Mid", 0x20000, efi::kIfrOptionDefault}, {u"High", 3}},
                                    IfrType::kUint32);
    own.ifr.SuppressIf(!board::Equals(mode, 3), [&] { own.ifr.CheckBox({u"Extra", u"", own.store.At(4)}); });
  });
  EXPECT_EQ(GetControlNumber(forms.Control(u"Mode")), 0x20000u);
  EXPECT_FALSE(Find(u"Extra"));
  // From Mid this steps to High, value 3, which ends the condition that hides Extra.
  machine.Press(u'+');
  EXPECT_EQ(ValueOf(u"Extra"), "[Disabled]");
  // High is the last option, so the next step wraps to Low.
  machine.Press(u'+');
  EXPECT_EQ(ValueOf(u"Mode"), "[Low]");
  machine.Press({kEnter, kDown, kEscape});
  EXPECT_EQ(ValueOf(u"Mode"), "[Low]");
  // Up from Low wraps to High inside the list too, and Enter takes it, whereas the Escape above
  // left the value alone.
  machine.Press({kEnter, kUp, kEnter});
  EXPECT_EQ(ValueOf(u"Mode"), "[High]");
}

// The keys typed behind the one that opens a list were meant for the page, not for the list.
TEST_F(TextSetupTest, AListTakesOnlyTheKeysStruckAfterItOpened) {
  const TestForms& forms = ShowOwnForm([](TestForms& own) {
    own.ifr.OneOf({u"Mode", u"", own.store.At(0)},
                  {{u"Low", 1}, {u"Mid", 2, efi::kIfrOptionDefault}, {u"High", 3}}, IfrType::kUint32);
  });
  // All three keys are queued at once. Enter opens the list, and the Down and Enter behind it must
  // be dropped, otherwise High would be chosen.
  for (const sim::Key key : {sim::Key(kEnter), sim::Key(kDown), sim::Key(kEnter)}) sim::QueueKey(key);
  machine.RunFor(efi::Seconds(1));
  EXPECT_EQ(GetControlNumber(forms.Control(u"Mode")), 2u);
  // The page itself shows Mid, so High on the screen means that the list is still open.
  EXPECT_TRUE(Shows(u"High"));
  machine.Press({kDown, kEnter});
  EXPECT_EQ(GetControlNumber(forms.Control(u"Mode")), 3u);
}

TEST_F(TextSetupTest, NumbersAreCheckedAndShownInFull) {
  ShowOwnForm([](TestForms& own) {
    own.Store(0, {0xFF});
    // As a signed byte 0x9C is -100 and the stored 0xFF is -1. Compared as unsigned numbers, the
    // minimum of 156 would lie above the maximum.
    own.ifr.Numeric({u"Signed", u"", own.store.At(0)},
                    {.minimum = 0x9C, .maximum = 100, .display = efi::IfrDisplay::kSigned});
    own.ifr.Numeric({u"Wide", u"", own.store.At(8)}, {.maximum = ~0ull, .type = IfrType::kUint64});
  });
  EXPECT_EQ(ValueOf(u"Signed"), "-1");
  Enter(u"300");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  // The first Enter dismisses the message, the Backspaces empty the field that held "-1" again,
  // and Enter on an empty field gives the minimum.
  machine.Press({kEnter, kBackspace, kBackspace, kEnter});
  EXPECT_EQ(ValueOf(u"Signed"), "-100");
  // The minus steps the value and does not begin a negative number, so the result is 7 and not -7.
  // Down takes over the typed digit just as Enter does, and moves on to Wide.
  machine.Press({u'-', u'7', kDown});
  EXPECT_EQ(ValueOf(u"Signed"), "7");

  // This is the largest 64-bit value. The plus must leave it there and not wrap round to 0.
  Enter(u"18446744073709551615");
  machine.Press(u'+');
  EXPECT_EQ(ValueOf(u"Wide"), "18446744073709551615");
  // One more than 64 bits can hold. Plain 64-bit arithmetic would turn it into 0, which is within
  // the range, so the overflow has to be noticed while the digits are read.
  Enter(u"18446744073709551616");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
}

TEST_F(TextSetupTest, TheDateStepsOverDaysThatTheMonthLacks) {
  sim::SetDateAndTime({.year = 2024, .month = 2, .day = 29});
  Show(board::kMainForm);
  ExpectSnapshot("main_100x31");
  Focus(u"System Date");
  EXPECT_EQ(ValueOf(u"System Date"), "[Thursday 02/29/2024]");
  // Tab leads from the month to the day. February 2024 has 29 days, so the step up from the last
  // one goes to 01.
  machine.Press({kTab, u'+'});
  EXPECT_EQ(ValueOf(u"System Date"), "[Thursday 02/01/2024]");
  // The minus steps from 01 back to 29. Two Tabs lead over the year to the month, where 35 is
  // refused and the old month stays.
  machine.Press({u'-', kTab, kTab, u'3', u'5', kEnter});
  EXPECT_EQ(ValueOf(u"System Date"), "[Thursday 02/29/2024]");
  // Enter has moved on to the day, so two Tabs come to the month again. Down takes over the 12 and
  // goes to System Time, where the minus steps the hour from 00 to 23.
  machine.Press({kTab, kTab, u'1', u'2', kDown, u'-'});
  EXPECT_EQ(ValueOf(u"System Date"), "[Sunday 12/29/2024]");
  EXPECT_THAT(ValueOf(u"System Time"), testing::StartsWith("[23:00:"));
}

// A clock that cannot be read shows no date, and a field typed or stepped is not written with a date of zeros
// around it.
TEST_F(TextSetupTest, AClockThatCannotBeReadShowsNoDateAndIsNotSet) {
  sim::SetDateAndTime({.year = 2024, .month = 2, .day = 29});
  Show(board::kMainForm);
  Focus(u"System Date");
  // Reads fail only from here on, after the page has been drawn and the date focused.
  sim::FailClockReads([] { return EFI_DEVICE_ERROR; });
  static int writes = 0;
  // The hook lets each write succeed and counts it, so even a write that does no visible harm is
  // found.
  sim::FailClockWrites([] { return ++writes, EFI_SUCCESS; });
  machine.Press({u'1', u'2', kEnter, u'+', u'-'});
  EXPECT_THAT(ValueOf(u"System Date"), testing::Not(testing::HasSubstr("00/00")));
  EXPECT_EQ(writes, 0);
  sim::FailClockReads(nullptr);
  sim::FailClockWrites(nullptr);
  efi::Time now{};
  ASSERT_EQ(gRT->GetTime(&now, nullptr), EFI_SUCCESS);
  // The unary plus turns the narrow fields into int, which gives both tuples the same types.
  EXPECT_EQ(std::tuple(+now.year, +now.month, +now.day), std::tuple(2024, 2, 29));
}

TEST_F(TextSetupTest, AfterTheOverridesTheDateIsUnseenAndIgnoresDigits) {
  Show(board::kMainForm);
  Focus(u"System Date");
  // Installed while the date has the focus, so the keys that follow meet a control which has just
  // gone from the page.
  InstallControlOverrides();
  machine.Press({u'1', u'2', kEnter, u'+'});
  EXPECT_FALSE(Find(u"System Date"));
  EXPECT_TRUE(Shows(u"System Time"));
  efi::Time now{};
  ASSERT_EQ(gRT->GetTime(&now, nullptr), EFI_SUCCESS);
  // March 16 is the date the simulated clock starts with here. Had the digits been taken, the
  // month would be 12.
  EXPECT_EQ(std::pair(+now.month, +now.day), std::pair(3, 16));
}

TEST_F(TextSetupTest, APasswordIsConfirmedCheckedAndCleared) {
  Show(board::kSecurityForm);
  Activate(u"Administrator Password");
  Enter(u"secret");
  Enter(u"secrex");
  EXPECT_TRUE(Shows(u"Invalid Password"));
  // The first Enter dismisses the message and the second opens the question again. The prompt for
  // a new password shows that the failed attempt stored nothing.
  machine.Press({kEnter, kEnter});
  EXPECT_TRUE(Shows(u"Create New Password"));
  Enter(u"secret");
  // Differs from the first entry only in case, and is accepted as the same password.
  Enter(u"SECRET");
  EXPECT_EQ(ToBytes(ReadEngineSetupData().value().adminPassword), EncodePasswordCopy(u"secret", 40));

  // A password is installed now, so the first prompt asks for the current one, and a wrong answer
  // ends the attempt.
  machine.Press(kEnter);
  Enter(u"wrong");
  EXPECT_TRUE(Shows(u"Invalid Password"));
  machine.Press({kEnter, kEnter});
  Enter(u"Secret");
  // An empty new password is a request to clear the old one. It stays installed until the question
  // is confirmed, as the next lines check.
  Enter(u"");
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  EXPECT_TRUE(GetInstalledPasswords().admin);
  machine.Press(kEnter);
  EXPECT_FALSE(GetInstalledPasswords().admin);
}

// A store that does not exist yet holds no password, and takes a first one.
TEST_F(TextSetupTest, AnotherDriversStoreThatDoesNotExistYetTakesAFirstPassword) {
  TestForms& forms = ShowOwnForm([](TestForms& own) {
    own.ifr.Password({u"Card Key", u"", own.store.At(0)}, 2, 8);
    // Deletes the variable behind the form's store before the form set is published, so the setup
    // finds no store at all when it opens.
    EXPECT_EQ(efi::DeleteVariable({own.store.name, own.store.guid}), EFI_SUCCESS);
  });
  Activate(u"Card Key");
  EXPECT_TRUE(Shows(u"Create New Password"));
  Enter(u"long");
  Enter(u"long");
  // Four characters and the terminator make ten bytes. In another driver's store the text is kept
  // as typed, unlike the administrator password with its encoded copy.
  EXPECT_EQ(ToBytes(ByteSpan(GetControlValue(forms.Control(u"Card Key"))).first(10)),
            ByteWriter().Utf16z(u"long").Take());
}

// A drive whose state cannot be read may have a password: none is set without the current one.
TEST_F(TextSetupTest, ADriveWhoseStateCannotBeReadKeepsItsPassword) {
  // The drive has to be there before POST starts, so that it is found and can be selected.
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Lockable"});
  StartPost();
  ASSERT_NE(SelectHddSecurityDevice(0), 0);
  Show(board::kDriveSecurityForm);
  Activate(u"Set User Password");
  Enter(u"disk");
  Enter(u"disk");
  auto* drive = efi::Locate<HddSecurityProtocol>();
  // Asks the drive itself whether a password is right. The structure starts zeroed, so a shorter
  // text is followed by zeros.
  const auto accepts = [drive](const char* text) {
    HddPassword password{};
    std::string_view(text).copy(password.text, kMaxHddPasswordLength);
    return !Failed(drive->Unlock(drive, HddPasswordKind::kUser, &password));
  };
  // The password was typed in lower case, but the drive holds it in upper case.
  ASSERT_TRUE(accepts("DISK"));

  // One failed read is enough: it hits the moment when the setup has to find out whether a
  // password exists.
  StatusReads::Fail(1);
  machine.Press(kEnter);
  EXPECT_TRUE(Shows(u"The drive's password state cannot be read."));
  Enter(u"new");
  Enter(u"new");
  // Both halves matter: the old password must still open the drive and the newly typed one must
  // not.
  EXPECT_TRUE(accepts("DISK") && !accepts("NEW"));
}

TEST_F(TextSetupTest, TextsAndListsAreEditedInPopups) {
  TestForms& forms = ShowOwnForm([](TestForms& own) {
    own.Store(20, {3, 1, 2});
    own.ifr.String({u"Name", u"", own.store.At(0), efi::kIfrQuestionCallback}, 2, 8);
    own.ifr.OrderedList({u"Order", u"", own.store.At(20)}, {{u"One", 1}, {u"Two", 2}, {u"Three", 3}});
  });
  machine.Press(kEnter);
  // One character is below the minimum of two, so the text is refused and has to be entered anew.
  Enter(u"a");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  machine.Press({kEnter, kEnter});
  Enter(u"abc");
  // From here on the driver refuses each change, so "def" is taken back and the field shows "abc"
  // again.
  forms.onCallback = [](auto&) { return EFI_ACCESS_DENIED; };
  machine.Press(kEnter);
  Enter(u"def");
  EXPECT_EQ(ValueOf(u"Name"), "abc");

  Activate(u"Order");
  // The order is 3, 1, 2 with the focus on Three. It cannot go up, two steps down bring it to the
  // end, and the third has no effect. The bytes 1, 2, 3 read as a little-endian number give
  // 0x030201.
  machine.Press({u'+', u'-', u'-', u'-', kEnter});
  EXPECT_EQ(GetControlNumber(forms.Control(u"Order")), 0x030201u);
  EXPECT_EQ(ValueOf(u"Order"), "[One]");

  // Frames pass no clicks on, so the drag goes to the control itself.
  machine.Press(kEnter);
  // The border in front tells the entry in the popup from other text on the screen.
  const TextPlace last = Find(u"│ Three").value();
  UiControl& list = *application_->CurrentPage()->frame(FrameType::kControls).FocusedControl();
  // Pressing on the last row and then, still held, on the one above it drags Three up by one. The
  // order becomes 1, 3, 2, or 0x020301.
  for (const size_t row : {last.row, last.row - 1}) {
    ActionData press{.type = ActionType::kMouse,
                     .pointer = {static_cast<int>(row), static_cast<int>(last.column), ClickType::kLeftDown}};
    EXPECT_EQ(list.HandleAction(press), EFI_SUCCESS);
  }
  machine.Press(kEnter);
  EXPECT_EQ(GetControlNumber(forms.Control(u"Order")), 0x020301u);
}

TEST_F(TextSetupTest, PlusMovesABootOptionUp) {
  for (const char* model : {"First", "Second"}) {
    // A loader at this path makes each drive bootable, so that it gets a boot option.
    sim::AddDrive({.model = model}).PutFile(u"EFI\\BOOT\\BOOTX64.EFI", Bytes(1));
  }
  StartPost();
  board::RefreshBootOptions();
  Show(board::kBootForm);
  const std::string first = ValueOf(u"Boot Option #1");
  const std::string second = ValueOf(u"Boot Option #2");
  const Bytes before = GetCachedVariableCopy(kBootOrderVariable);
  Focus(u"Boot Option #2");
  machine.Press(u'+');
  EXPECT_EQ(ValueOf(u"Boot Option #1"), second);
  EXPECT_EQ(ValueOf(u"Boot Option #2"), first);
  // An entry of the boot order takes two bytes, so byte 2 begins the former second entry. It now
  // stands first, though only in the cache, as nothing has been saved.
  EXPECT_EQ(GetCachedVariableCopy(kBootOrderVariable)[0], before[2]);
}

TEST_F(TextSetupTest, AnInconsistentValueHoldsTheFocusAndTicksRefreshTheOthers) {
  TestForms& forms = ShowOwnForm([](TestForms& own) {
    const auto check = [&] { own.ifr.InconsistentIf(board::Equals(9, 1), u"Not with this"); };
    // The question refers to itself by its id 9 and is inconsistent as soon as it is switched on.
    own.ifr.CheckBox({u"Risky", u"", own.store.At(0), 0, 9, check});
    own.ifr.Numeric({u"Live", u"", own.store.At(1), 0, 0, [&] { own.ifr.Refresh(1); }}, {.maximum = 99});
  });
  // Writes to the driver's store without the setup's knowledge. Only the refresh, which runs on
  // ticks, can bring the 55 to the screen.
  forms.Store(1, {55});
  machine.RunFor(efi::Seconds(2));
  EXPECT_EQ(ValueOf(u"Live"), "55");
  // The plus makes the value inconsistent, and Down tries to leave the row, which brings up the
  // message. The focus has to be on Risky still when it is dismissed.
  machine.Press({u'+', kDown});
  EXPECT_TRUE(Shows(u"Not with this"));
  machine.Press(kEnter);
  EXPECT_TRUE(IsFocused(u"Risky"));
}

TEST_F(TextSetupTest, AFormSetAddedMeanwhileAppearsAndItsRemovalLeadsBack) {
  Show(board::kAdvancedForm);
  // Published while the setup is already running, unlike in ShowOwnForm, so a tick has to notice
  // the new form set and add its link to the open page.
  forms_ = std::make_unique<TestForms>();
  forms_->ifr.Form(1, u"Late", [&] { forms_->ifr.Info(u"A late row"); });
  ASSERT_EQ(forms_->Publish(forms_->ifr), EFI_SUCCESS);
  machine.RunFor(efi::Seconds(1));
  Activate(u"Test Forms");
  EXPECT_TRUE(Shows(u"A late row"));

  // Withdrawn while its own page is on the screen. The setup must leave that page for the one that
  // led to it, and drop the link there.
  ASSERT_EQ(forms_->Withdraw(), EFI_SUCCESS);
  machine.RunFor(efi::Seconds(1));
  EXPECT_TRUE(Shows(u"Onboard Devices"));
  EXPECT_FALSE(Find(u"Test Forms"));
}

}  // namespace
}  // namespace zentor
