// The front end's own variables and the user's defaults, when they cannot be read: nothing is seeded or
// saved over them, and what could not be done says so.
#include "base/byte_writer.h"
#include "efi/device_path.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "engine/setup_tables.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/favorites.h"
#include "include/boot_options.h"
#include "include/protocols/setup_service.h"
#include "sim/drive.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

constexpr efi::VariableName kFavorites{u"MyFav", kFrontEndVariableGuid};
constexpr efi::VariableName kStartMenuOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr efi::VariableName kStandardDefaults{u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid};

efi::VariableName UserDefaults() {
  const VariableRecord& record = gVariableList[kUserDefaultsVariable];
  static const std::u16string name = record.name;
  return {name, record.guid};
}

class UnreadableFrontEndVariables : public EngineTest, protected SetupUser {
 protected:
  UnreadableFrontEndVariables() : SetupUser(machine) {}

  // From now on, every read of `variable` fails.
  static void FailReads(const efi::VariableName& variable) {
    static std::u16string name;
    static efi::Guid vendor;
    name = variable.name;
    vendor = variable.vendor;
    sim::FailVariableReads([](const efi::VariableName& read) {
      return read.name == name && read.vendor == vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
  // Once setup has been entered.
  static void FailReadsInSetup(const efi::VariableName& variable) {
    static const int* entered = nullptr;
    static std::u16string name;
    static efi::Guid vendor;
    entered = &WatchMilestone("71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid);
    name = variable.name;
    vendor = variable.vendor;
    sim::FailVariableReads([](const efi::VariableName& read) {
      return *entered > 0 && read.name == name && read.vendor == vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
  static Bytes StoredNow(const efi::VariableName& variable) {
    sim::FailVariableReads(nullptr);
    return Stored(variable);
  }

  void Run(std::u16string_view item, std::u16string_view question) {
    Open({u"Exit", item});
    EXPECT_TRUE(Shows(question));
    Click(u"Ok");
  }

  // A user who chose a lighting of their own, a favourite and their own defaults.
  static void LiveWithSetup() {
    InEarlierBoot([](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      user.Open({u"Advanced", u"Onboard Devices"});
      user.Choose(u"Board Lighting", u"Never");
      ASSERT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(u"Audio Controller"))));
      user.SaveAndReset();
    });
  }
};

TEST_F(UnreadableFrontEndVariables, AFavoriteListIsNeitherSeededNorSavedOverAndTheSaveSaysSo) {
  LiveWithSetup();
  const Bytes favorites = Stored(kFavorites);
  FailReads(kFavorites);
  EnterSetup();
  EXPECT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(u"SMBus Address"))));
  EXPECT_EQ(Favorites().size(), 1u) << "no default favourites";
  Run(u"Save Changes", u"Save configuration?");
  EXPECT_TRUE(Shows(u"The settings have been saved, but not My Favorite (Device Error)."));
  EXPECT_EQ(StoredNow(kFavorites), favorites);
}

TEST_F(UnreadableFrontEndVariables, AStartMenuOrderIsShownAsTheTablesAndNotSavedOver) {
  const Bytes order = MakeBytes({9, 0, 8, 0, 7, 0, 6, 0, 5, 0});
  Store(kStartMenuOrder, order);
  FailReads(kStartMenuOrder);
  EnterStartMenu();
  machine.Click(110, 360);  // the first tile of the table's order enters setup
  Settle();
  SaveAndReset();
  EXPECT_EQ(StoredNow(kStartMenuOrder), order);
}

// The order last read holds a marker where the disabled option stood; the menu shows that option there. A
// drag of those rows is not written over the order that nobody has seen.
TEST_F(UnreadableFrontEndVariables, ABootOrderIsShownAsLastReadAndADragIsNotWrittenOverIt) {
  const std::pair<const char16_t*, uint32_t> options[] = {
      {u"First Disk", kLoadOptionActive}, {u"Disc", 0}, {u"Second Disk", kLoadOptionActive}};
  for (char16_t digit = u'0'; const auto& [name, attributes] : options) {
    const efi::DevicePath path = efi::DevicePath().Append(efi::NodeKind::kHardDrive, Bytes(38));
    Store({std::u16string(u"Boot000") + digit++, efi::kGlobalVariableGuid},
          ByteWriter().U32(attributes).U16(path.bytes().size()).Utf16z(name).Append(path.bytes()).Take());
  }
  Store(variables::kBootOrder, MakeBytes({0, 0, 1, 0, 2, 0}));
  EnterStartMenu();
  const Bytes order = Stored(variables::kBootOrder);
  ASSERT_EQ(order, MakeBytes({0, 0, 2, 0, 1, 0})) << "the disabled option goes last";
  FailReads(variables::kBootOrder);
  machine.Click(710, 360);  // the fourth tile opens the boot-order menu
  Settle();

  ASSERT_TRUE(Shows(u"Disc"));
  EXPECT_TRUE(DoesNotShow(u"BootFFFF"));
  std::vector<int> rows;
  for (const char16_t* name : {u"First Disk", u"Second Disk", u"Disc"})
    rows.push_back(FindText(name)->CenterY());
  EXPECT_TRUE(std::ranges::is_sorted(rows)) << "in the order last read";

  machine.Drag(FindText(u"First Disk")->CenterX(), rows[0], FindText(u"First Disk")->CenterX(),
               rows[0] + 120);
  Press({ScanCode::kEscape, sim::kEnter});
  EXPECT_TRUE(Shows(u"The settings could not be saved (Device Error)."));
  EXPECT_EQ(StoredNow(variables::kBootOrder), order);
}

// With an option that could not be read, the start-up leaves the order as stored, so an option that it does
// not name stays outside it. The order last read does not name that option either, and it takes no disabled
// option's place when the order cannot be read.
TEST_F(UnreadableFrontEndVariables, AnOptionOutsideTheOrderTakesNoDisabledOnesPlace) {
  const std::pair<const char16_t*, uint32_t> options[] = {{u"Stray Disk", kLoadOptionActive},
                                                          {u"First Disk", kLoadOptionActive},
                                                          {u"Disc", 0},
                                                          {u"Second Disk", kLoadOptionActive},
                                                          {u"Unreadable Disk", kLoadOptionActive}};
  for (char16_t digit = u'0'; const auto& [name, attributes] : options) {
    const efi::DevicePath path = efi::DevicePath().Append(efi::NodeKind::kHardDrive, Bytes(38));
    Store({std::u16string(u"Boot000") + digit++, efi::kGlobalVariableGuid},
          ByteWriter().U32(attributes).U16(path.bytes().size()).Utf16z(name).Append(path.bytes()).Take());
  }
  const Bytes order = MakeBytes({1, 0, 2, 0, 3, 0});
  Store(variables::kBootOrder, order);
  static bool orderUnreadable;
  orderUnreadable = false;
  sim::FailVariableReads([](const efi::VariableName& read) {
    const bool fails = read.name == u"Boot0004" || (orderUnreadable && read.name == u"BootOrder");
    return fails && read.vendor == efi::kGlobalVariableGuid ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EnterStartMenu();
  ASSERT_EQ(Stored(variables::kBootOrder), order);
  orderUnreadable = true;
  machine.Click(710, 360);  // the fourth tile opens the boot-order menu
  Settle();
  EXPECT_TRUE(Shows(u"Disc"));
  EXPECT_TRUE(DoesNotShow(u"Stray Disk"));
  sim::FailVariableReads(nullptr);
}

TEST_F(UnreadableFrontEndVariables, SavingUserDefaultsWithoutASettingFailsAndKeepsTheOldOnes) {
  InEarlierBoot([](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    user.Open({u"Exit", u"Save as User Defaults"});
    user.Click(u"Ok");
    user.SaveAndReset();
  });
  machine.LoadDriver();
  const efi::VariableName snapshot = UserDefaults();
  const Bytes saved = Stored(snapshot);
  ASSERT_FALSE(saved.empty());
  FailReadsInSetup(variables::kBoardSetup);
  EnterSetup();
  Run(u"Save as User Defaults", u"Save configuration?");
  EXPECT_TRUE(Shows(u"The settings could not be saved (Device Error)."));
  EXPECT_EQ(StoredNow(snapshot), saved);
}

TEST_F(UnreadableFrontEndVariables, RestoringUserDefaultsThatCannotBeReadSaysSo) {
  LiveWithSetup();
  machine.LoadDriver();
  FailReadsInSetup(UserDefaults());
  EnterSetup();
  Run(u"Restore User Defaults", u"Restore User Defaults?");
  EXPECT_TRUE(Shows(u"The user defaults could not be restored (Device Error). Nothing was changed."));
}

TEST_F(UnreadableFrontEndVariables, LoadingDefaultsThatCannotBeReadSaysSoAndChangesNothing) {
  LiveWithSetup();
  FailReadsInSetup(kStandardDefaults);
  EnterSetup();
  Run(u"Load Optimized Defaults", u"Load Optimized Defaults?");
  EXPECT_TRUE(Shows(u"The defaults could not be read (Device Error). Nothing was changed."));
  Press(sim::kEnter);
  Open({u"Advanced", u"Onboard Devices"});
  EXPECT_EQ(ValueOf(u"Board Lighting"), u"Never");
}

// Another driver reads a variable through the setup service as it is stored: nothing for one that is missing,
// and nothing with the reason where the size would be for one that cannot be read.
TEST_F(UnreadableFrontEndVariables, TheSetupServiceTellsAVariableThatCannotBeReadFromAMissingOne) {
  EnterSetup();
  auto* service = efi::Locate<SetupServiceProtocol>();
  ASSERT_TRUE(service);
  ASSERT_TRUE(efi::ReadStored(UserDefaults()).absent());
  constexpr auto kDeviceError = static_cast<uint64_t>(EFI_DEVICE_ERROR);
  struct Case {
    const char* what;
    uint32_t index;
    std::optional<efi::VariableName> unreadable;
    uint64_t size;  // with a value, or else the size given with none
    bool value;
  };
  const Case cases[] = {
      {"a stored one", kBoardSetupVariable, {}, Stored(variables::kBoardSetup).size(), true},
      {"a missing one", kUserDefaultsVariable, {}, 0, false},
      {"one past the list", 10'000, {}, 0, false},
      {"another driver's store", kBoardSetupVariable, variables::kBoardSetup, kDeviceError, false},
      {"setup's own", kUserDefaultsVariable, UserDefaults(), kDeviceError, false},
  };
  for (const Case& test : cases) {
    if (test.unreadable) FailReads(*test.unreadable);
    uint64_t size = 1;
    const efi::PoolPtr<std::byte> value(
        static_cast<std::byte*>(service->ReadVariableByIndex(test.index, &size)));
    sim::FailVariableReads(nullptr);
    EXPECT_EQ(value != nullptr, test.value) << test.what;
    EXPECT_EQ(size, test.size) << test.what;
  }
}

// Whether the TPM is in use is read when the file is chosen; settings that cannot be read then give the
// notice.
TEST_F(UnreadableFrontEndVariables, TheBitlockerNoticeIsGivenWhenTheSettingsCannotBeRead) {
  sim::AddDrive().PutFile(u"new.CAP", MakeBytes({1, 2, 3}));
  machine.InstallBoard();
  Bytes setup;
  uint32_t attributes = 0;
  ASSERT_EQ(efi::ReadVariable(variables::kBoardSetup, setup, &attributes), EFI_SUCCESS);
  setup[13] = std::byte{1};
  setup[18] = std::byte{0};
  Store(variables::kBoardSetup, setup, attributes);
  EnterSetup();
  Open({u"Tool", u"Zentor Brevo Flash Utility"});
  ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
  Press({sim::kEnter, sim::kEnter});
  FailReads(variables::kBoardSetup);
  Click(u"new.CAP");
  EXPECT_TRUE(Shows(u"Important Notice!!!"));
  Click(u"No");
  EXPECT_TRUE(DoesNotShow(u"Do you want to read this file?"));
}

}  // namespace
}  // namespace zentor
