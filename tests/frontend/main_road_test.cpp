// From power-on through a change to the saved setting, and the ways of not saving it.
#include <map>

#include "base/byte_reader.h"
#include "board/forms/stores.h"
#include "include/boot_options.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::SetupSettings;
using efi::ScanCode;
using testing::Contains;
using testing::ElementsAre;

constexpr efi::VariableName kEventLog{u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};

SetupSettings StoredSettings() { return StoredValue<SetupSettings>(SetupSettings::kVariable).value(); }

// The non-volatile variables only, since others may change during a visit without anything being
// saved. The map sorts them by name, so two snapshots compare equal whatever order the names were
// listed in.
std::map<std::u16string, Bytes> StoredVariables() {
  std::map<std::u16string, Bytes> stored;
  for (const auto& [name, vendor] : StoredVariableNames()) {
    uint32_t attributes = 0;
    const Bytes value = StoredVariable({name, vendor}, &attributes).value();
    if (attributes & efi::kNonVolatile) stored[name] = value;
  }
  return stored;
}

// The field takes hexadecimal digits, so 20 is stored as 32, one more than the default 1f, or 31.
// It takes a SetupUser so that it serves both an earlier boot's user and the test itself.
void ChangeBusAddress(SetupUser& user) {
  user.Open({u"Advanced", u"Onboard Devices"});
  user.Enter(u"SMBus Address", u"20");
}

class MainRoadTest : public SetupTest {};

TEST_F(MainRoadTest, AReviewedChangeIsSavedLoggedAndThereAfterTheReset) {
  InEarlierBoot([](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    ChangeBusAddress(user);
    // The edit lives in setup alone until the review is confirmed, so the variable still holds the
    // default here.
    EXPECT_EQ(StoredSettings().smbusAddress, 31);
    user.Press(ScanCode::kF10);
    EXPECT_TRUE(Shows(u"SMBus Address [1f]->[20]"));
    SaveScreenPicture("change review");
    user.Click(u"Ok");
    EXPECT_TRUE(machine.WasReset());
  });
  EXPECT_EQ(StoredSettings().smbusAddress, 32);
  const Bytes log = StoredVariable(kEventLog).value();
  ByteReader in(log);
  const std::u16string stamp = in.Utf16z();
  // The log starts with the time as UTF-16 text: 21 characters and the terminator make 44 bytes.
  // The line from the review follows, and nothing after it.
  EXPECT_EQ(in.position(), 44u);
  EXPECT_EQ(in.Utf16z(), u"SMBus Address [1f]->[20]");
  EXPECT_TRUE(in.AtEnd());

  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"20");
  Click(u"Last Modified");
  EXPECT_TRUE(Shows(stamp));
  EXPECT_TRUE(Shows(u"SMBus Address [1f]->[20]"));
  // What the last boot saved is now the starting point, so this visit has no change to review.
  Press({ScanCode::kEscape, ScanCode::kF10});
  EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
}

TEST_F(MainRoadTest, EscapeOnATabOffersToQuitAndOkWritesNothing) {
  // Or the first boot would make it when setup is over.
  ASSERT_EQ(efi::WriteValue(board::EngineSettings::kVariable, efi::kNvBs, board::EngineSettings{}),
            EFI_SUCCESS);
  EnterSetup();
  ChangeBusAddress(*this);
  const auto before = StoredVariables();
  // The first Escape goes from the sub-page back to its tab, and only the second one, on the tab
  // itself, asks the question.
  Press({ScanCode::kEscape, ScanCode::kEscape});
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  SaveScreenPicture("quit question");
  Press(ScanCode::kEscape);
  EXPECT_THAT(FocusedTexts(), Contains(u"Onboard Devices"));
  Press({ScanCode::kEscape, sim::kEnter});
  EXPECT_TRUE(DoesNotShow(u"Hardware Monitor"));
  EXPECT_FALSE(machine.WasReset());
  // The snapshot was taken with the edit already made, so this also shows that quitting neither
  // saves the edit nor logs it.
  EXPECT_EQ(StoredVariables(), before);
}

TEST_F(MainRoadTest, AChoiceHidesOrGreysWhatDependsOnItAtOnce) {
  EnterSetup();
  Open({u"Advanced", u"SATA Configuration"});
  Choose(u"SATA Controller", u"Disabled");
  EXPECT_TRUE(DoesNotShow(u"SATA Mode"));
  // The focus is still on the controller, so this steps it back to enabled. The mode row returns
  // with its value intact.
  Press(u'-');
  EXPECT_EQ(ValueOf(u"SATA Mode"), u"AHCI");

  Press(ScanCode::kEscape);
  Activate(u"PCI Express Configuration");
  const Argb greyed = FindText(u"Resizable BAR")->color;
  // End goes to the last row that can take the focus. Resizable BAR lies below it but is greyed,
  // so it is passed over until the + key switches on the setting it depends on.
  Press(ScanCode::kEnd);
  EXPECT_THAT(FocusedTexts(), Contains(u"Above 4G Decoding"));
  Press({u'+', ScanCode::kDown});
  EXPECT_THAT(FocusedTexts(), Contains(u"Resizable BAR"));
  EXPECT_NE(FindText(u"Resizable BAR")->color, greyed);
}

// The earlier boot saves 20, so that the defaults and the previous values differ. F5 brings 1F and
// an empty tag, and F2 brings back what was stored when this visit began, not what was typed
// before F5.
TEST_F(MainRoadTest, DefaultsAndPreviousValuesReplaceWhatThePageShows) {
  InEarlierBoot([](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    ChangeBusAddress(user);
    user.SaveAndReset();
  });
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  Enter(u"Asset Tag", u"Desk-7");
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"Desk-7");
  Press({ScanCode::kF5, sim::kEnter});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"1F");
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"");
  Press({ScanCode::kF2, sim::kEnter});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"20");
  EXPECT_THAT(FocusedTexts(), Contains(u"Asset Tag"));
}

// Leaving the row with an arrow key takes the text over, and so does F10 while the field is still
// being edited. A value out of range is reported on leaving, and the box must be closed before
// typing goes on.
TEST_F(MainRoadTest, WhatIsTypedCountsWithoutEnter) {
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  FocusRow(u"Asset Tag");
  Type(u"a-1");
  Press(ScanCode::kUp);
  Type(u"7");
  Press(ScanCode::kUp);
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(sim::kEnter);
  FocusRow(u"SMBus Address");
  Type(u"2a");
  Press(ScanCode::kF10);
  EXPECT_TRUE(Shows(u"Asset Tag []->[a-1]"));
  EXPECT_TRUE(Shows(u"SMBus Address [1f]->[2a]"));
}

TEST_F(MainRoadTest, ARefusedWriteLeavesTheUserInSetupWithHisEdits) {
  EnterSetup();
  ChangeBusAddress(*this);
  // Only the write of the settings themselves is refused; the others go through. So the missing
  // event log below shows that no change is logged when the settings were not saved.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Setup" ? EFI_WRITE_PROTECTED : EFI_SUCCESS;
  });
  Press(ScanCode::kF10);
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"ERROR"));
  Click(u"Ok");
  EXPECT_FALSE(machine.WasReset());
  EXPECT_FALSE(StoredVariable(kEventLog));
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"20");

  sim::OnVariableWrite(nullptr);
  // The edit is not typed again: the same visit saves it once writes are accepted.
  SaveAndReset();
  EXPECT_EQ(StoredSettings().smbusAddress, 32);
}

TEST_F(MainRoadTest, ASettingThatNeedsAResetGetsOneOnTheWayOut) {
  EnterSetup();
  Open({u"Advanced", u"CPU Configuration"});
  Activate(u"Multithreading");
  EXPECT_EQ(ValueOf(u"Multithreading"), u"Off");
  Open({u"Exit", u"Save Changes & Exit"});
  // Enter confirms the question. The reset comes from leaving through the Exit page, without F10.
  Press(sim::kEnter);
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(StoredSettings().multithreading, 0);
}

}  // namespace
}  // namespace zentor
