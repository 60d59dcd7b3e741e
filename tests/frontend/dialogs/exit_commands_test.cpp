// The Exit tab's commands and the change review, beyond the main road.
#include "frontend/dialogs/exit_commands.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "engine/hii_strings.h"
#include "engine/save.h"
#include "frontend/change_log.h"
#include "frontend/favorites.h"
#include "frontend/pages/easy_page.h"
#include "frontend/setup_entry.h"
#include "include/setup_variables.h"
#include "sim/clock.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

using board::SetupSettings;
using enum efi::ScanCode;
using testing::ElementsAre;

constexpr uint8_t kFourCores = 2;
// The start menu's tile that enters setup.
constexpr int kSetupTileX = 110;
constexpr int kSetupTileY = 360;
constexpr efi::VariableName kEventLog{u"BiosEventLog", kFrontEndVariableGuid};

class ExitCommandsTest : public SetupTest {
 protected:
  static int StoredAddress() {
    return StoredValue<SetupSettings>(SetupSettings::kVariable).value().smbusAddress;
  }

  // The Advanced tab returns to the sub-page that it was left on.
  void GoToAddress() {
    OpenTab(u"Advanced");
    if (!ShowsText(u"SMBus Address")) Activate(u"Onboard Devices");
  }
  void SetAddress(std::u16string_view text) {
    GoToAddress();
    Enter(u"SMBus Address", text);
  }
  std::u16string ShownAddress() {
    GoToAddress();
    return ValueOf(u"SMBus Address");
  }
  void Run(std::u16string_view item, std::u16string_view question, std::u16string_view button = u"Ok") {
    Open({u"Exit", item});
    EXPECT_TRUE(Shows(question));
    Click(button);
  }
};

TEST_F(ExitCommandsTest, SavingAndUserDefaultsStayInSetup) {
  EnterSetup();
  SetAddress(u"21");
  Run(u"Save Changes", u"Save configuration?", u"Cancel");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Save Changes"));
  EXPECT_EQ(StoredAddress(), 0x1F);
  Run(u"Save Changes", u"Save configuration?");
  EXPECT_EQ(StoredAddress(), 0x21);
  EXPECT_TRUE(StoredVariable({u"MyFav", kFrontEndVariableGuid}));

  SetAddress(u"22");
  Run(u"Save as User Defaults", u"Save Values as User Defaults");
  Run(u"Discard Changes", u"Load Previous Values?");
  EXPECT_EQ(ShownAddress(), u"21");
  Run(u"Restore User Defaults", u"Restore User Defaults?");
  EXPECT_EQ(ShownAddress(), u"22");

  Run(u"Discard Changes & Reset", u"Reset without saving?");
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(StoredAddress(), 0x21);
}

TEST_F(ExitCommandsTest, ADiscardKeepsTheResetOnlyOfWhatWasSaved) {
  for (const bool saved : {false, true}) {
    InEarlierBoot([saved](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      gResetRequired = true;
      user.OpenTab(u"Exit");
      if (saved) {
        user.Activate(u"Save Changes");
        user.Press(sim::kEnter);
      }
      user.Activate(u"Discard Changes & Exit");
      user.Press(sim::kEnter);
      EXPECT_EQ(machine.WasReset(), saved);
    });
  }
}

// The cores need a reset and are stored; the timeout is refused. Leaving without saving more makes that
// reset.
TEST_F(ExitCommandsTest, ASaveThatStoresOnlyPartSaysSoAndKeepsTheResetOfWhatItStored) {
  EnterSetup();
  const auto timeout = StoredValue<uint16_t>(variables::kBootTimeout);
  Open({u"Advanced", u"CPU Configuration"});
  Choose(u"Active Cores", u"4");
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Timeout" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Run(u"Save Changes", u"Save configuration?");
  EXPECT_TRUE(Shows(u"Only part of the settings could be saved (Device Error)."));
  EXPECT_TRUE(DoesNotShow(u"The settings could not be saved"));
  SaveScreenPicture("dialogs/settings_saved_in_part");
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(StoredValue<SetupSettings>(SetupSettings::kVariable).value().activeCores, 2);
  EXPECT_EQ(StoredValue<uint16_t>(variables::kBootTimeout), timeout);

  Run(u"Discard Changes & Exit", u"Quit without saving?");
  EXPECT_TRUE(machine.WasReset());
}

// The review's save stores the cores and not the timeout: the log keeps what was stored.
TEST_F(ExitCommandsTest, AReviewedSaveThatStoresOnlyPartLogsWhatItStored) {
  EnterSetup();
  Open({u"Advanced", u"CPU Configuration"});
  Choose(u"Active Cores", u"4");
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Timeout" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Press(kF10);
  EXPECT_TRUE(Shows(u"Setup Prompt Timeout [10]->[3]"));
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"Only part of the settings could be saved (Device Error)."));
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  Run(u"Discard Changes & Exit", u"Quit without saving?");
  ChangeLines logged = ReadChangeLog();
  ASSERT_FALSE(logged.empty()) << "nothing was logged";
  logged.erase(logged.begin());
  EXPECT_THAT(logged, ElementsAre(u"Active Cores [All]->[4]"));
}

// A reset that a saved value needs is made however many discards follow in the same visit.
TEST_F(ExitCommandsTest, TheResetOfASaveOutlivesEveryLaterDiscard) {
  EnterSetup();
  Open({u"Advanced", u"CPU Configuration"});
  Choose(u"Active Cores", u"4");
  Run(u"Save Changes", u"Save configuration?");
  machine.Call(OnExitHotKey);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Press(sim::kEnter);
  ASSERT_TRUE(Shows(u"Start"));
  machine.Click(kSetupTileX, kSetupTileY);
  Settle();
  if (gEasyPageTree.IsShown()) Press(kF7);
  Run(u"Discard Changes & Exit", u"Quit without saving?");
  EXPECT_TRUE(machine.WasReset());
}

// A later save is told by what it changed in the store, not by the values at entry.
class SecondSaveTest : public ExitCommandsTest {
 protected:
  // Stores 4 cores, then saves again with the timeout refused, and the cores set to `coresAgain` if given.
  void SaveTwice(const char16_t* coresAgain) {
    EnterSetup();
    Open({u"Advanced", u"CPU Configuration"});
    ASSERT_EQ(ValueOf(u"Active Cores"), u"All");
    Choose(u"Active Cores", u"4");
    Run(u"Save Changes", u"Save configuration?");
    ASSERT_EQ(StoredCores(), kFourCores);
    if (coresAgain) {
      OpenTab(u"Advanced");  // it comes back to the sub-page that it was left on
      Choose(u"Active Cores", coresAgain);
    }
    Open({u"Boot", u"Boot Configuration"});
    Enter(u"Setup Prompt Timeout", u"3");
    sim::OnVariableWrite([](const efi::VariableName& variable) {
      return variable.name == u"Timeout" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    OpenTab(u"Exit");
    Activate(u"Save Changes");
    Press(sim::kEnter);
    sim::OnVariableWrite(nullptr);
  }
  static int StoredCores() {
    return StoredValue<SetupSettings>(SetupSettings::kVariable).value().activeCores;
  }
};

// The cores go back to their value at entry, which is not the stored one.
TEST_F(SecondSaveTest, ThatStoresAValueOfEntryIsToldAsStoredInPart) {
  SaveTwice(u"All");
  EXPECT_EQ(StoredCores(), 0);
  EXPECT_TRUE(Shows(u"Only part of the settings could be saved (Device Error)."));
}

TEST_F(SecondSaveTest, ThatStoresNothingNewIsToldAsNotSaved) {
  SaveTwice(nullptr);
  EXPECT_EQ(StoredCores(), kFourCores);
  EXPECT_TRUE(Shows(u"The settings could not be saved (Device Error)."));
}

// After a discard setup shows the language that the store holds: the one at entry, which is put back; the
// one chosen when putting it back is refused, which the user is told; the saved one when a save stored the
// language and only part of the rest.
struct LanguageDiscardRow {
  const char* name;
  const char16_t* refused;  // the variable whose next write fails
  bool savedFirst;
  std::string stored;

  friend void PrintTo(const LanguageDiscardRow& row, std::ostream* out) { *out << row.name; }
};

class LanguageDiscardTest : public ExitCommandsTest, public testing::WithParamInterface<LanguageDiscardRow> {
 protected:
  static std::string StoredLanguage() {
    const Bytes value = StoredVariable(variables::kLanguage).value();
    return std::string(reinterpret_cast<const char*>(value.data()));
  }
  static void RefuseNextWriteOf(const char16_t* name) {
    static const char16_t* refused = nullptr;
    refused = name;
    sim::OnVariableWrite([](const efi::VariableName& variable) {
      if (!refused || variable.name != refused) return EFI_SUCCESS;
      refused = nullptr;
      return EFI_DEVICE_ERROR;
    });
  }
};

TEST_P(LanguageDiscardTest, ShowsTheStoredLanguage) {
  const LanguageDiscardRow& row = GetParam();
  EnterSetup();
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  RefuseNextWriteOf(row.refused);
  if (row.savedFirst) {
    Open({u"Beenden", u"Änderungen speichern"});
    Press(sim::kEnter);
    EXPECT_TRUE(Shows(u"Die Einstellungen konnten nur zum Teil gespeichert werden"));
    Press(sim::kEnter);
  }
  Press(kEscape);
  EXPECT_TRUE(Shows(u"Ohne Speichern beenden?"));
  Press(sim::kEnter);
  if (row.stored == "de-DE" && !row.savedFirst) {
    EXPECT_TRUE(Shows(u"Die in Setup gewählte Sprache konnte nicht zurückgesetzt werden (Device Error)."));
    Press(sim::kEnter);
  }
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(StoredLanguage(), row.stored);
  EXPECT_EQ(CurrentLanguage(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(, LanguageDiscardTest,
                         testing::Values(LanguageDiscardRow{"NothingRefused", nullptr, false, "en-US"},
                                         LanguageDiscardRow{"PutBackRefused", u"PlatformLang", false,
                                                            "de-DE"},
                                         LanguageDiscardRow{"AfterASaveInPart", u"Timeout", true, "de-DE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The language is stored as it is chosen. A choice that the store refused then is still the one that the
// page shows, and that a save stores, so it is the language shown.
TEST_F(LanguageDiscardTest, ARefusedChoiceIsShownAndSavedLater) {
  EnterSetup();
  Open({u"Main"});
  RefuseNextWriteOf(u"PlatformLang");
  Choose(u"System Language", u"Deutsch");
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(ValueOf(u"Systemsprache"), u"Deutsch");
  EXPECT_EQ(CurrentLanguage(), "de-DE");
  Open({u"Beenden", u"Änderungen speichern"});
  Press(sim::kEnter);
  EXPECT_EQ(StoredLanguage(), "de-DE");
  EXPECT_EQ(CurrentLanguage(), "de-DE");
}

// A discard puts back what the store held at entry: a language that it could not read back afterwards is
// still the one shown, and one that it did not hold at all is taken out again.
TEST_F(LanguageDiscardTest, ADiscardShowsAndStoresTheLanguageOfEntry) {
  EnterSetup();
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  Open({u"Beenden", u"Änderungen verwerfen"});
  EXPECT_TRUE(Shows(u"Vorherige Werte laden?"));
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == variables::kLanguage.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Press(sim::kEnter);
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(StoredLanguage(), "en-US");
  EXPECT_EQ(CurrentLanguage(), "en-US");
}

TEST_F(LanguageDiscardTest, ALanguageThatTheStoreDidNotHoldIsTakenOutAgain) {
  ASSERT_EQ(efi::DeleteVariable(variables::kLanguage), EFI_SUCCESS);
  EnterSetup();
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  Open({u"Beenden", u"Änderungen verwerfen"});
  Press(sim::kEnter);
  EXPECT_FALSE(StoredVariable(variables::kLanguage).has_value());
  EXPECT_EQ(CurrentLanguage(), "en-US");
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  Open({u"Beenden", u"Verwerfen und neu starten"});
  Press(sim::kEnter);
  EXPECT_FALSE(StoredVariable(variables::kLanguage).has_value());
}

// User defaults hold the language too; once restored it is the one shown, and the one that a save stores.
TEST_F(LanguageDiscardTest, RestoredUserDefaultsShowTheirLanguage) {
  EnterSetup();
  Run(u"Save as User Defaults", u"Save configuration?");
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  Open({u"Beenden", u"Eigene Standardwerte laden"});
  EXPECT_TRUE(Shows(u"Eigene Standardwerte laden?"));
  Press(sim::kEnter);
  EXPECT_EQ(CurrentLanguage(), "en-US");
  Run(u"Save Changes", u"Save configuration?");
  EXPECT_EQ(StoredLanguage(), "en-US");
  EXPECT_EQ(CurrentLanguage(), "en-US");
}

TEST_F(ExitCommandsTest, TheReviewListsEachKindOfChangeOnce) {
  EnterSetup();
  OpenTab(u"Tuning");
  Choose(u"Memory Speed", u"DDR4-2400");
  Choose(u"CPU Core Ratio", u"32x");
  Choose(u"CPU Core Ratio", u"Auto");
  Choose(u"CPU Core Voltage", u"Offset");
  Enter(u"Voltage Offset (mV)", u"50");
  Choose(u"Load-Line Calibration", u"High");
  Choose(u"CPU Core Voltage", u"Auto");  // hides the offset and greys the calibration
  FocusRow(u"Voltage Curve Offset");
  Press({u'-', sim::kEnter});
  Open({u"Advanced", u"Onboard Devices", u"Serial Port"});
  Enter(u"Asset Tag", u"Desk 7");

  EXPECT_THAT(BuildPendingChanges(),
              testing::UnorderedElementsAre(u"Memory Speed [Auto]->[DDR4-2400]",
                                            u"Load-Line Calibration [Auto]->[High]",
                                            u"Voltage Curve Offset [0]->[-1]",
                                            u"Serial Port [Enabled]->[Disabled]", u"Asset Tag []->[Desk 7]"));
  Press(kF10);
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Ok"));
  SaveScreenPicture("dialogs/change_review");

  // Variables that came after setup was entered are compared with what their stores hold.
  const ChangeLines listed = BuildPendingChanges();
  gEntryValueCache.clear();
  EXPECT_EQ(BuildPendingChanges(), listed);
}

// The save stores a password that the review and the log name, and only that it changed.
TEST_F(ExitCommandsTest, APasswordThatTheSaveStoresIsListedAndLoggedWithoutItsText) {
  const auto submit = [this](std::initializer_list<std::u16string_view> fields) {
    Activate(u"Administrator Password");
    for (const std::u16string_view text : fields) {
      Type(text);
      Press(sim::kEnter);
    }
    Press(sim::kEnter);
  };
  const auto logged = [] {
    const Bytes log = StoredVariable(kEventLog).value_or(Bytes());
    const std::u16string text(reinterpret_cast<const char16_t*>(log.data()), log.size() / sizeof(char16_t));
    EXPECT_EQ(text.find(u"ZQX"), text.npos) << "the password's text";
    ChangeLines lines = ReadChangeLog();
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  };
  EnterSetup();
  Open({u"Main", u"Security"});
  submit({u"zqx", u"zqx"});
  Press(kF10);
  EXPECT_TRUE(Shows(u"Administrator Password [Not Installed]->[Installed]"));
  EXPECT_TRUE(DoesNotShow(u"You have not made any changes to the BIOS settings."));
  Press(sim::kEnter);
  ASSERT_TRUE(machine.WasReset());
  EXPECT_THAT(logged(), ElementsAre(u"Administrator Password [Not Installed]->[Installed]"));
}

// A language that the user chose is kept when the save makes it final, and a discard takes it back: the
// review lists it, and the log keeps it.
TEST_F(ExitCommandsTest, AChosenLanguageIsListedAndLogged) {
  EnterSetup();
  machine.RunFor(efi::Seconds(3));
  Press(u'+');  // the first row is the language
  const std::u16string line = u"Langue du système [English]->[Français]";
  EXPECT_THAT(BuildPendingChanges(), ElementsAre(line));
  Press({kF10, sim::kEnter});  // Ok has the focus
  ASSERT_TRUE(machine.WasReset());
  EXPECT_THAT(ReadChangeLog(), testing::Contains(line));
}

// A log that cannot be read says so, and not that nothing was changed.
TEST_F(ExitCommandsTest, ALogThatCannotBeReadIsShownSo) {
  const Bytes log = ByteWriter().Utf16z(u"[2019/03/05 14:07:09]").Utf16z(u"A [1]->[2]").Take();
  ASSERT_EQ(efi::WriteVariable(kEventLog, efi::kNvBsRt, log), EFI_SUCCESS);
  EnterSetup();
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == kEventLog.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Click(u"Last Modified");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"The log of the last save cannot be read."));
  sim::FailVariableReads(nullptr);
}

// A clock that cannot be read gives the log no time of its own, rather than a time of zeros.
TEST_F(ExitCommandsTest, ASaveWhileTheClockCannotBeReadIsLoggedWithoutATime) {
  EnterSetup();
  SetAddress(u"21");
  sim::FailClockReads([] { return EFI_DEVICE_ERROR; });
  SaveAndReset();
  sim::FailClockReads(nullptr);
  EXPECT_THAT(ReadChangeLog(), ElementsAre(u"[----/--/-- --:--:--]", u"SMBus Address [1f]->[21]"));
}

TEST_F(ExitCommandsTest, TheLogIsBoundedByItsSizeAndOutlivesAFailedOrEmptySave) {
  const Bytes log =
      ByteWriter().Utf16z(u"[2019/03/05 14:07:09]").Utf16z(u"A [1]->[2]").Utf16(u"Cut off").U8(1).Take();
  ASSERT_EQ(efi::WriteVariable(kEventLog, efi::kNvBsRt, log), EFI_SUCCESS);
  EnterSetup();
  Click(u"Last Modified");
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"[2019/03/05 14:07:09]", u"A [1]->[2]"));
  SaveScreenPicture("dialogs/last_modified");
  Click(u"Cancel");
  Click(u"Advanced");

  SetAddress(u"21");
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Setup" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Press({kF10, sim::kEnter});
  EXPECT_TRUE(Shows(u"The settings could not be saved"));
  EXPECT_TRUE(DoesNotShow(u"[1f]->[21]"));
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  SetAddress(u"1f");
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kEventLog), log);
}

TEST_F(ExitCommandsTest, AFormThatRefusesTheSaveKeepsTheUserInSetupAndNothingIsLogged) {
  machine.LoadDriver();
  TestForms forms;
  forms.ifr.Form(1, u"Strict", [&] {
    const auto refuse = [&] { forms.ifr.NoSubmitIf(board::Equals(1, 0), u"Not like this"); };
    forms.ifr.CheckBox({u"Required", u"", forms.store.At(0), 0, 1, refuse});
  });
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  SetAddress(u"21");
  Press({kF10, sim::kEnter});
  EXPECT_TRUE(Shows(u"Not like this"));
  Press(sim::kEnter);
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"21");
  EXPECT_FALSE(machine.WasReset());
  EXPECT_FALSE(StoredVariable(kEventLog));
  EXPECT_EQ(StoredAddress(), 0x1F);
}

TEST_F(ExitCommandsTest, HelpAndPreviousValuesBelongToTheAdvancedPage) {
  EnterSetup();
  Press(kF1);
  EXPECT_TRUE(Shows(u"F12: Print Screen"));
  EXPECT_FALSE(FindText(u"F12: Print Screen")->clipped);
  SaveScreenPicture("dialogs/general_help");
  Press({sim::kEnter, kF7, kF1, kF2, kF3});
  EXPECT_TRUE(DoesNotShow(u"Cancel"));
  EXPECT_TRUE(DoesNotShow(u"Setup Tree Map"));
  Press(kF5);
  EXPECT_TRUE(Shows(u"Load Optimized Defaults?"));
}

}  // namespace
}  // namespace zentor
