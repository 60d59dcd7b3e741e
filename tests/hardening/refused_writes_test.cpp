// The table of every command that stores settings, with each of its writes refused once, in turn: afterwards
// what is stored is what the box said, and a reset that a stored value needs is still made.
#include <map>
#include <set>

#include "base/byte_reader.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "engine/ifr/conditions.h"
#include "engine/setup_tables.h"
#include "frontend/favorites.h"
#include "include/board_setup.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "include/string_lookup.h"
#include "sim/text_screen.h"
#include "sim/variables.h"
#include "tests/release/fault_run.h"
#include "tests/support/engine_test.h"
#include "tests/support/screen_texts.h"

namespace zentor {
namespace {

using NamedValues = std::map<std::string, Bytes>;

// The log of changes and the count of saves are no settings, and while My Favorite's list is stored its
// emptied flag is not read.
NamedValues Settings(ByteSpan nvram) {
  NamedValues settings;
  for (const sim::Variable& variable : sim::ParseSavedVariables(nvram)) {
    if (variable.name != u"BiosEventLog" && variable.name != u"SetUpdateCountVar")
      settings[Narrow(variable.name)] = variable.data;
  }
  if (settings.contains("MyFav")) settings.erase("CheckFavDelAll");
  return settings;
}

std::set<std::string> Differences(ByteSpan nvram, ByteSpan otherNvram) {
  std::set<std::string> names;
  NamedValues one = Settings(nvram);
  NamedValues other = Settings(otherNvram);
  for (const auto& [name, value] : one) other[name];
  for (const auto& [name, value] : other) {
    if (one[name] != value) names.insert(name);
  }
  return names;
}

// Variables that the command stores besides the settings, and the answer when only some of them are lost.
struct NamedLoss {
  std::set<std::string> variables;
  const char16_t* answer;
};

const NamedLoss kFavoritesLost = {{"MyFav", "CheckFavDelAll"},
                                  u"The settings have been saved, but not My Favorite"};

// What a command answers, by how much of it was stored. A null text: no box is expected.
struct Answers {
  const char16_t* allStored;
  const char16_t* partStored;
  const char16_t* nothingStored;
  std::vector<NamedLoss> lostAlone;
};

struct Command {
  const char* name;
  // What NVRAM holds before; null: a PC in use.
  Bytes (*board)() = nullptr;
  // Up to the step that writes; nothing written here is refused.
  void (*prepare)(SetupUser& user, Machine& machine);
  // The step whose writes are refused in turn.
  void (*run)(SetupUser& user);
  // Only the writes of this variable are refused; empty: every write.
  std::u16string_view refusedVariable;
  Answers answers;
  // After the answer, with what it left stored: what the user does next, and what must follow from it. What
  // it reports is given to the next start.
  void (*followUp)(SetupUser& user, Machine& machine, const NamedValues& stored, ByteWriter& report);
  // Null: the next start is not looked at.
  void (*nextStart)(SetupUser& user, ByteReader& report) = nullptr;
};

// ---- A save, then leaving without saving more

constexpr uint8_t kFourCores = 2;

void ChangeCoresAndTimeout(SetupUser& user, Machine&) {
  user.EnterSetup();
  user.Open({u"Advanced", u"CPU Configuration"});
  user.Choose(u"Active Cores", u"4");
  user.Open({u"Boot", u"Boot Configuration"});
  user.Enter(u"Setup Prompt Timeout", u"3");
  user.Open({u"Exit", u"Save Changes"});
  ASSERT_TRUE(Shows(u"Save configuration?"));
}

void ConfirmSave(SetupUser& user) { user.Press(sim::kEnter); }

// The cores need a reset once they are stored.
void DiscardAndExit(SetupUser& user, Machine& machine, const NamedValues& stored, ByteWriter&) {
  if (machine.WasReset()) return;
  if (ShowsText(u"saved")) user.Press(sim::kEnter);
  user.Open({u"Exit", u"Discard Changes & Exit"});
  user.Press(sim::kEnter);
  const Bytes& setup = stored.at(Narrow(board::SetupSettings::kVariable.name));
  const auto cores = ByteReader(setup).Seek(offsetof(board::SetupSettings, activeCores)).U8();
  if (cores == kFourCores) EXPECT_TRUE(machine.WasReset());
}

// ---- Enabling the network stack for the internet update

void AskToEnableNetworkStack(SetupUser& user, Machine&) {
  ASSERT_EQ(efi::WriteValue(variables::kNetworkStack, efi::kNvBs, uint64_t{0}), EFI_SUCCESS);
  user.EnterSetup();
  user.Open({u"Tool", u"Zentor Brevo Flash Utility"});
  user.Click(u"via Internet");
  user.Click(u"via Internet");
  ASSERT_TRUE(Shows(u"Updating the BIOS via the Internet enables the network-related items"));
}

void AgreeToEnable(SetupUser& user) { user.Click(u"Yes"); }

// A try that did not reset leaves the stack as unusable as it was, so the next asks and resets.
void TryAgain(SetupUser& user, Machine& machine, const NamedValues&, ByteWriter&) {
  if (machine.WasReset()) return;
  user.Click(u"Ok");
  user.Click(u"Internet (Offline)");
  ASSERT_TRUE(Shows(u"Updating the BIOS via the Internet enables the network-related items"));
  user.Click(u"Yes");
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(StoredValue<uint64_t>(variables::kNetworkStack), 1u);
  EXPECT_EQ(ReadSetupByte(ReadStoredBoardSetup(), SetupByte::kNetworkLaunchPolicy), 6);
  EXPECT_EQ(StoredValue<uint8_t>(variables::kEnterFlashUtility), 1);
}

// ---- Logging in at the password prompt, which stores the access level

// The passwords are set, and the operating system left a lasting access level that says the other one.
template <AccessLevel kLevel>
Bytes PasswordsAndOtherLevelLeft() {
  const auto result = RunBoot(NvramOfUsedPc(), [](Machine&, ByteWriter&) {
    StoreEngineSetup(u"user", u"admin");
    Store(variables::kSystemAccess, MakeBytes({kLevel == ACCESS_LEVEL_USER ? uint8_t{0} : uint8_t{1}}));
  });
  return result ? result->nvram : Bytes();
}

void AskForPassword(SetupUser&, Machine& machine) {
  AddDrives();
  machine.PowerOn();
  machine.Press(efi::ScanCode::kDelete);
  ASSERT_TRUE(machine.RunUntil([] { return sim::ScreenText().find("Enter Password") != std::string::npos; },
                               efi::Seconds(15)));
}

template <AccessLevel kLevel>
void LogIn(SetupUser& user) {
  user.Type(kLevel == ACCESS_LEVEL_USER ? u"user\r" : u"admin\r");
  user.WaitForSetup();
}

ControlRecord* FindControl(std::u16string_view prompt) {
  for (const auto& control : ListPresentControls()) {
    if (GetHiiString(control->formSet, control->promptId) == prompt) return control.get();
  }
  ADD_FAILURE() << "no control is called " << Narrow(prompt);
  return nullptr;
}

// The forms show the level that the login gave, and grant no more. Nothing lasting says another.
template <AccessLevel kLevel>
void ShowLevelLoggedIn(SetupUser& user, Machine&, const NamedValues&, ByteWriter&) {
  const bool isUser = kLevel == ACCESS_LEVEL_USER;
  ASSERT_EQ(gAccessLevel, kLevel);
  user.OpenTab(u"Main");
  EXPECT_EQ(SetupUser::ValueOf(u"Access Level"), isUser ? u"User" : u"Administrator");
  LoadHddSecurityPage(0);
  const ControlRecord* password = FindControl(u"Set User Password");
  ASSERT_TRUE(password);
  EXPECT_EQ(GetControlConditionState(*password), isUser ? ConditionState::kGrayedOut : ConditionState::kNone);
  // The store holds that level too, for this start only.
  uint32_t attributes = 0;
  EXPECT_EQ(StoredVariable(variables::kSystemAccess, &attributes), MakeBytes({isUser}));
  EXPECT_EQ(attributes, efi::kBootServiceAccess);
}

// ---- A save after My Favorite was changed, then leaving without saving more

std::vector<MyFavoriteItem> gFavoritesBefore;
std::vector<MyFavoriteItem> gFavoritesChanged;

template <bool kDeleteAll>
Bytes FavoritesSaved() {
  const auto result = RunBoot(NvramOfUsedPc(), [](Machine& machine, ByteWriter&) {
    SetupUser user(machine);
    user.EnterSetup();
    DeleteAllFavorites();
    if (!kDeleteAll) {
      for (const auto* prompt : {u"Audio Controller", u"Board Lighting"}) {
        const ControlRecord* control = FindControl(prompt);
        ASSERT_TRUE(control && AddFavorite(MyFavoriteItem::Of(*control)));
      }
    }
    user.SaveAndReset();
  });
  return result ? result->nvram : Bytes();
}

void AskToSave(SetupUser& user) {
  gFavoritesChanged.assign(Favorites().begin(), Favorites().end());
  ASSERT_NE(gFavoritesChanged, gFavoritesBefore);
  user.Open({u"Exit", u"Save Changes"});
  ASSERT_TRUE(Shows(u"Save configuration?"));
}

void DeleteAllFavoritesWithTheMenu(SetupUser& user, Machine&) {
  AddDrives();
  user.EnterSetup();
  gFavoritesBefore.assign(Favorites().begin(), Favorites().end());
  user.Press(efi::ScanCode::kF3);
  user.Click(u"Delete All");
  user.Click(u"Exit (ESC)");
  AskToSave(user);
}

void AddOneFavorite(SetupUser& user, Machine&) {
  AddDrives();
  user.EnterSetup();
  gFavoritesBefore.assign(Favorites().begin(), Favorites().end());
  const ControlRecord* control = FindControl(u"SMBus Address");
  ASSERT_TRUE(control && AddFavorite(MyFavoriteItem::Of(*control)));
  AskToSave(user);
}

// Reports the favourites that the box promised to the next start.
void DiscardAndExitToFavorites(SetupUser& user, Machine& machine, const NamedValues&, ByteWriter& report) {
  const bool lost = ShowsText(kFavoritesLost.answer) || ShowsText(u"The settings could not be saved");
  if (ShowsText(u"saved")) user.Press(sim::kEnter);
  user.Open({u"Exit", u"Discard Changes & Exit"});
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  user.Press(sim::kEnter);
  EXPECT_TRUE(machine.RunUntil([&machine] { return machine.WasReset() || HasBooted(); }));
  const std::vector<MyFavoriteItem>& promised = lost ? gFavoritesBefore : gFavoritesChanged;
  report.U64(promised.size());
  for (const MyFavoriteItem& item : promised)
    report.U16(item.scopeOpcodeCount).U16(item.ordinal).U16(item.formId);
}

void ShowPromisedFavorites(SetupUser& user, ByteReader& report) {
  std::vector<MyFavoriteItem> promised(report.U64());
  for (MyFavoriteItem& item : promised) {
    item.scopeOpcodeCount = report.U16();
    item.ordinal = report.U16();
    item.formId = report.U16();
  }
  ASSERT_TRUE(report.ok());
  user.EnterSetup();
  EXPECT_EQ(std::vector<MyFavoriteItem>(Favorites().begin(), Favorites().end()), promised);
}

const Answers kSaveAnswers = {.allStored = nullptr,
                              .partStored = u"Only part of the settings could be saved",
                              .nothingStored = u"The settings could not be saved",
                              .lostAlone = {kFavoritesLost}};

const Command kCommands[] = {
    {.name = "SaveChanges",
     .prepare = ChangeCoresAndTimeout,
     .run = ConfirmSave,
     .answers = {.allStored = nullptr,
                 .partStored = u"Only part of the settings could be saved",
                 .nothingStored = u"The settings could not be saved",
                 .lostAlone = {kFavoritesLost,
                               {{"FPLayoutOrder"}, u"The settings have been saved, but not the order"}}},
     .followUp = DiscardAndExit},
    {.name = "EnableNetworkStack",
     .prepare = AskToEnableNetworkStack,
     .run = AgreeToEnable,
     .answers = {.allStored = nullptr,
                 .partStored = u"Only some of the network-related items could be enabled",
                 .nothingStored = u"The network-related items could not be enabled."},
     .followUp = TryAgain},
    {.name = "UserLogin",
     .board = PasswordsAndOtherLevelLeft<ACCESS_LEVEL_USER>,
     .prepare = AskForPassword,
     .run = LogIn<ACCESS_LEVEL_USER>,
     .refusedVariable = variables::kSystemAccess.name,
     .answers = {},
     .followUp = ShowLevelLoggedIn<ACCESS_LEVEL_USER>},
    {.name = "AdministratorLogin",
     .board = PasswordsAndOtherLevelLeft<ACCESS_LEVEL_ADMIN>,
     .prepare = AskForPassword,
     .run = LogIn<ACCESS_LEVEL_ADMIN>,
     .refusedVariable = variables::kSystemAccess.name,
     .answers = {},
     .followUp = ShowLevelLoggedIn<ACCESS_LEVEL_ADMIN>},
    {.name = "SaveDeleteAllOfStoredFavorites",
     .board = FavoritesSaved<false>,
     .prepare = DeleteAllFavoritesWithTheMenu,
     .run = ConfirmSave,
     .answers = kSaveAnswers,
     .followUp = DiscardAndExitToFavorites,
     .nextStart = ShowPromisedFavorites},
    {.name = "SaveAddAfterSavedDeleteAll",
     .board = FavoritesSaved<true>,
     .prepare = AddOneFavorite,
     .run = ConfirmSave,
     .answers = kSaveAnswers,
     .followUp = DiscardAndExitToFavorites,
     .nextStart = ShowPromisedFavorites},
};

void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

class RefusedWrites : public testing::TestWithParam<Command> {
 protected:
  struct Write {
    std::u16string variable;
    Bytes nvramBefore;
  };

  // Records the run that meets no refusal.
  void SetUp() override {
    const Command& command = GetParam();
    const auto result = RunBoot(used, [&command](Machine& machine, ByteWriter& report) {
      SetupUser user(machine);
      command.prepare(user, machine);
      sim::OnVariableWrite([&report](const efi::VariableName& variable) {
        const Bytes nvram = sim::SaveNonVolatileVariables();
        report.Utf16z(variable.name).U64(nvram.size()).Append(nvram);
        return EFI_SUCCESS;
      });
      command.run(user);
      sim::OnVariableWrite(nullptr);
      report.Utf16z(u"").U64(0);
      const Bytes nvram = sim::SaveNonVolatileVariables();
      report.U64(nvram.size()).Append(nvram);
    });
    ASSERT_TRUE(result);
    ByteReader in(result->report);
    for (std::u16string name = in.Utf16z(); !name.empty(); name = in.Utf16z())
      writes.push_back({name, ToBytes(in.Bytes(in.U64()))});
    in.U64();
    after = ToBytes(in.Bytes(in.U64()));
    ASSERT_TRUE(in.ok());
    ASSERT_FALSE(writes.empty());
    before = writes.front().nvramBefore;
  }

  // The box names one of the three outcomes, and that is the outcome.
  void ExpectAnswerMatchesStore(ByteSpan nvram) const {
    const Answers& answers = GetParam().answers;
    const std::set<std::string> missing = Differences(nvram, after);
    const std::set<std::string> changed = Differences(nvram, before);
    const char16_t* expected = missing.empty()   ? answers.allStored
                               : changed.empty() ? answers.nothingStored
                                                 : answers.partStored;
    std::vector<const char16_t*> candidates = {answers.allStored, answers.partStored, answers.nothingStored};
    for (const NamedLoss& loss : answers.lostAlone) {
      if (!missing.empty() && std::ranges::includes(loss.variables, missing)) expected = loss.answer;
      candidates.push_back(loss.answer);
    }
    for (const char16_t* answer : candidates) {
      if (answer) EXPECT_EQ(ShowsText(answer), answer == expected) << Narrow(answer);
    }
    // A variable is either as it was or as the command meant it to be.
    const std::set<std::string> notNew = missing;
    for (const std::string& name : changed) EXPECT_FALSE(notNew.contains(name)) << name;
  }

  // Setup has been saved once, so a save stores only what the user changed.
  const Bytes used = GetParam().board ? GetParam().board() : NvramOfUsedPc();
  std::vector<Write> writes;
  Bytes before;
  Bytes after;
};

// Of the writes that change nothing only the first is refused, unless ZENTOR_THOROUGH=1.
TEST_P(RefusedWrites, WhatIsStoredIsWhatTheUserIsTold) {
  const Command& command = GetParam();
  bool triedIdleWrite = false;
  int refused = 0;
  for (size_t write = 0; write < writes.size(); ++write) {
    if (!command.refusedVariable.empty() && writes[write].variable != command.refusedVariable) continue;
    const Bytes& next = write + 1 < writes.size() ? writes[write + 1].nvramBefore : after;
    const bool idle = writes[write].nvramBefore == next;
    if (idle && std::exchange(triedIdleWrite, true) && !IsThorough()) continue;
    SCOPED_TRACE("refused: " + Narrow(writes[write].variable));
    ++refused;
    const auto result = RunBoot(used, [&](Machine& machine, ByteWriter& report) {
      SetupUser user(machine);
      command.prepare(user, machine);
      sim::OnVariableWrite([write, count = size_t{0}](const efi::VariableName&) mutable {
        return count++ == write ? EFI_DEVICE_ERROR : EFI_SUCCESS;
      });
      command.run(user);
      sim::OnVariableWrite(nullptr);
      const Bytes nvram = sim::SaveNonVolatileVariables();
      ExpectAnswerMatchesStore(nvram);
      command.followUp(user, machine, Settings(nvram), report);
    });
    if (result && command.nextStart) {
      RunBoot(result->nvram, [&](Machine& machine, ByteWriter&) {
        SetupUser user(machine);
        ByteReader report(result->report);
        command.nextStart(user, report);
      });
    }
  }
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(, RefusedWrites, testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentor
