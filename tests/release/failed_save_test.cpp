// A save of changes in many variables, with NVRAM refusing one write of it, or the power failing after one.
#include <map>
#include <set>

#include "base/byte_reader.h"
#include "base/text.h"
#include "sim/variables.h"
#include "tests/release/fault_run.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;

void ChangeManyThings(SetupUser& user) {
  AddDrives();
  user.EnterSetup();
  user.Press({kF3, sim::kTab, kDelete, kEscape});
  user.Open({u"Main", u"Security", u"Administrator Password"});
  user.Type(u"abc\rabc\r\r");
  user.Press(kEscape);
  user.OpenTab(u"Boot");
  user.Choose(u"Setup Mode", u"Brevo Mode");
  user.Choose(u"Boot Option #1", u"UEFI: Bravo (64MB) ");
  user.Choose(u"Boot Option #3", u"Disabled");
  user.Activate(u"Boot Configuration");
  user.Enter(u"Setup Prompt Timeout", u"3");
  user.Press(kEscape);
  user.Click(u"Hard Drive BBS");
  user.FocusRow(u"Boot Option #1");
  user.Press(u'+');
  user.OpenTab(u"Main");
}

// The language is first written when it is chosen, so that is where the faults begin.
void ChangeLanguageAndSave(SetupUser& user) {
  user.Choose(u"System Language", u"Deutsch");
  user.Press({kF10, kEnter});
}

// The log of changes and the count of saves are no settings.
std::map<std::string, Bytes> Settings(ByteSpan nvram) {
  std::map<std::string, Bytes> settings;
  for (const sim::Variable& variable : sim::ParseSavedVariables(nvram)) {
    if (variable.name != u"BiosEventLog" && variable.name != u"SetUpdateCountVar")
      settings[Narrow(variable.name)] = variable.data;
  }
  return settings;
}

std::set<std::string> Differences(ByteSpan nvram, ByteSpan otherNvram) {
  std::set<std::string> names;
  auto one = Settings(nvram);
  auto other = Settings(otherNvram);
  for (const auto& [name, value] : one) other[name];
  for (const auto& [name, value] : other) {
    if (one[name] != value) names.insert(name);
  }
  return names;
}

class FailedSaveTest : public testing::Test {
 protected:
  struct Write {
    std::u16string variable;
    Bytes nvramBefore;
  };

  // Records the save that meets no fault.
  void SetUp() override {
    const auto result = RunBoot(used, [](Machine& machine, ByteWriter& report) {
      SetupUser user(machine);
      ChangeManyThings(user);
      sim::OnVariableWrite([&report](const efi::VariableName& variable) {
        const Bytes nvram = sim::SaveNonVolatileVariables();
        report.Utf16z(variable.name).U64(nvram.size()).Append(nvram);
        return EFI_SUCCESS;
      });
      ChangeLanguageAndSave(user);
      EXPECT_TRUE(machine.WasReset());
    });
    ASSERT_TRUE(result);
    for (ByteReader in(result->report); !in.AtEnd();)
      writes.push_back({in.Utf16z(), ToBytes(in.Bytes(in.U64()))});
    before = writes.at(0).nvramBefore;
    after = result->nvram;
    ASSERT_THAT(Differences(before, after),
                testing::IsSupersetOf({"Setup", "Timeout", "BootOrder", "Boot0003", "LegacyDevOrder", "MyFav",
                                       "ORVQLXSetup", "PlatformLang"}));
  }

  void ExpectEachOldOrNew(ByteSpan nvram) const {
    const std::set<std::string> notNew = Differences(nvram, after);
    for (const std::string& notOld : Differences(nvram, before))
      EXPECT_FALSE(notNew.contains(notOld)) << notOld;
  }

  // Either the user is told, and a second try then saves everything; or nothing was lost.
  void SaveWithRefusal(Machine& machine, size_t refusedWrite, ByteWriter& nvramAfterRefusal) const {
    SetupUser user(machine);
    ChangeManyThings(user);
    sim::OnVariableWrite([refusedWrite, write = size_t{0}](const efi::VariableName&) mutable {
      return write++ == refusedWrite ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    ChangeLanguageAndSave(user);
    nvramAfterRefusal.Append(sim::SaveNonVolatileVariables());
    if (machine.WasReset()) return;
    EXPECT_TRUE(Shows(u"Device Error"));
    user.Press({kEnter, kF10, kEnter});
    EXPECT_TRUE(machine.WasReset());
  }

  const Bytes used = NvramOfUsedPc();
  std::vector<Write> writes;
  Bytes before;
  Bytes after;
};

TEST_F(FailedSaveTest, ThePcBootsWheneverThePowerWasLost) {
  for (size_t next = 1; next <= writes.size(); ++next) {
    SCOPED_TRACE("power lost after " + Narrow(writes[next - 1].variable));
    const Bytes& nvram = next < writes.size() ? writes[next].nvramBefore : after;
    if (nvram == writes[next - 1].nvramBefore) continue;
    ExpectEachOldOrNew(nvram);
    ExpectItBoots(nvram);
  }
}

// Of the writes that change nothing only the first is refused, unless ZENTOR_THOROUGH=1.
TEST_F(FailedSaveTest, ARefusedWriteIsNeverTakenForSuccess) {
  bool triedIdleWrite = false;
  for (size_t write = 0; write < writes.size(); ++write) {
    const bool idle =
        writes[write].nvramBefore == (write + 1 < writes.size() ? writes[write + 1].nvramBefore : after);
    if (idle && std::exchange(triedIdleWrite, true) && !IsThorough()) continue;
    SCOPED_TRACE("refused: " + Narrow(writes[write].variable));
    const auto result =
        RunBoot(used, [&](Machine& machine, ByteWriter& report) { SaveWithRefusal(machine, write, report); });
    if (!result) continue;
    // Once the settings are stored the save is done: what the front end keeps itself is only reported.
    const std::string refused = Narrow(writes[write].variable);
    const bool ownChoice = refused == "MyFav" || refused == "FPLayoutOrder";
    const std::set<std::string> lost = Differences(result->nvram, after);
    if (ownChoice) {
      EXPECT_THAT(lost, testing::IsSubsetOf({refused}));
    } else {
      EXPECT_THAT(lost, testing::IsEmpty());
    }
    ExpectEachOldOrNew(result->report);
    ExpectItBoots(result->report);
  }
}

}  // namespace
}  // namespace zentor
