// Commands that store settings, with each of their writes refused once, in turn: afterwards what is stored
// is what the box said, and a reset that a stored value needs is still made.
#include <map>
#include <set>

#include "base/byte_reader.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "include/board_setup.h"
#include "sim/variables.h"
#include "tests/release/fault_run.h"
#include "tests/support/engine_test.h"
#include "tests/support/screen_texts.h"

namespace zentor {
namespace {

using NamedValues = std::map<std::string, Bytes>;

// The log of changes and the count of saves are no settings.
NamedValues Settings(ByteSpan nvram) {
  NamedValues settings;
  for (const sim::Variable& variable : sim::ParseSavedVariables(nvram)) {
    if (variable.name != u"BiosEventLog" && variable.name != u"SetUpdateCountVar")
      settings[Narrow(variable.name)] = variable.data;
  }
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

// A variable that the command stores besides the settings, and the answer when it alone is lost.
struct NamedLoss {
  const char* variable;
  const char16_t* answer;
};

// What a command answers, by how much of it was stored. A null text: no box is expected.
struct Answers {
  const char16_t* allStored;
  const char16_t* partStored;
  const char16_t* nothingStored;
  std::vector<NamedLoss> lostAlone;
};

struct Command {
  const char* name;
  // Up to the step that writes; nothing written here is refused.
  void (*prepare)(SetupUser& user);
  // The step whose writes are refused in turn.
  void (*run)(SetupUser& user);
  Answers answers;
  // After the answer, with what it left stored: what the user does next, and what must follow from it.
  void (*followUp)(SetupUser& user, Machine& machine, const NamedValues& stored);
};

// ---- A save, then leaving without saving more

constexpr uint8_t kFourCores = 2;

void ChangeCoresAndTimeout(SetupUser& user) {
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
void DiscardAndExit(SetupUser& user, Machine& machine, const NamedValues& stored) {
  if (machine.WasReset()) return;
  if (ShowsText(u"saved")) user.Press(sim::kEnter);
  user.Open({u"Exit", u"Discard Changes & Exit"});
  user.Press(sim::kEnter);
  const Bytes& setup = stored.at(Narrow(board::SetupSettings::kVariable.name));
  const auto cores = ByteReader(setup).Seek(offsetof(board::SetupSettings, activeCores)).U8();
  if (cores == kFourCores) EXPECT_TRUE(machine.WasReset());
}

// ---- Enabling the network stack for the internet update

void AskToEnableNetworkStack(SetupUser& user) {
  ASSERT_EQ(efi::WriteValue(variables::kNetworkStack, efi::kNvBs, uint64_t{0}), EFI_SUCCESS);
  user.EnterSetup();
  user.Open({u"Tool", u"Zentor Brevo Flash Utility"});
  user.Click(u"via Internet");
  user.Click(u"via Internet");
  ASSERT_TRUE(Shows(u"Updating the BIOS via the Internet enables the network-related items"));
}

void AgreeToEnable(SetupUser& user) { user.Click(u"Yes"); }

// A try that did not reset leaves the stack as unusable as it was, so the next asks and resets.
void TryAgain(SetupUser& user, Machine& machine, const NamedValues&) {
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

const Command kCommands[] = {
    {.name = "SaveChanges",
     .prepare = ChangeCoresAndTimeout,
     .run = ConfirmSave,
     .answers = {.allStored = nullptr,
                 .partStored = u"Only part of the settings could be saved",
                 .nothingStored = u"The settings could not be saved",
                 .lostAlone = {{"MyFav", u"The settings have been saved, but not My Favorite"},
                               {"FPLayoutOrder", u"The settings have been saved, but not the order"}}},
     .followUp = DiscardAndExit},
    {.name = "EnableNetworkStack",
     .prepare = AskToEnableNetworkStack,
     .run = AgreeToEnable,
     .answers = {.allStored = nullptr,
                 .partStored = u"Only some of the network-related items could be enabled",
                 .nothingStored = u"The network-related items could not be enabled."},
     .followUp = TryAgain},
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
      command.prepare(user);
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
      if (missing == std::set<std::string>{loss.variable}) expected = loss.answer;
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
  const Bytes used = NvramOfUsedPc();
  std::vector<Write> writes;
  Bytes before;
  Bytes after;
};

// Of the writes that change nothing only the first is refused, unless ZENTOR_THOROUGH=1.
TEST_P(RefusedWrites, WhatIsStoredIsWhatTheUserIsTold) {
  const Command& command = GetParam();
  bool triedIdleWrite = false;
  for (size_t write = 0; write < writes.size(); ++write) {
    const Bytes& next = write + 1 < writes.size() ? writes[write + 1].nvramBefore : after;
    const bool idle = writes[write].nvramBefore == next;
    if (idle && std::exchange(triedIdleWrite, true) && !IsThorough()) continue;
    SCOPED_TRACE("refused: " + Narrow(writes[write].variable));
    RunBoot(used, [&](Machine& machine, ByteWriter&) {
      SetupUser user(machine);
      command.prepare(user);
      sim::OnVariableWrite([write, count = size_t{0}](const efi::VariableName&) mutable {
        return count++ == write ? EFI_DEVICE_ERROR : EFI_SUCCESS;
      });
      command.run(user);
      sim::OnVariableWrite(nullptr);
      const Bytes nvram = sim::SaveNonVolatileVariables();
      ExpectAnswerMatchesStore(nvram);
      command.followUp(user, machine, Settings(nvram));
    });
  }
}

INSTANTIATE_TEST_SUITE_P(, RefusedWrites, testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentor
