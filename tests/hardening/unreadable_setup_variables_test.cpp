// A variable that cannot be read is not a missing one. Each read that a visit to setup makes, from its
// entry to its save, fails once or for good; afterwards every stored variable is as it was or as the user
// set it, a page shows no default as a stored value, and a save that says it is done has stored the settings.
#include <cstring>
#include <map>
#include <set>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "engine/defaults.h"
#include "engine/ifr/conditions.h"
#include "engine/save.h"
#include "frontend/favorites.h"
#include "sim/text_screen.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/folders.h"
#include "tests/support/reference_images.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

constexpr efi::Guid kSetupEntryMilestone = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr efi::VariableName kChangeLog{u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr size_t kTimeStampSize = 44;

enum class Fault { kNone, kOnceAtEntry, kFromEntry, kOnceAtSave, kAtSave };

const char* NameOf(Fault fault) {
  switch (fault) {
    case Fault::kNone: return "none";
    case Fault::kOnceAtEntry: return "once at setup entry";
    case Fault::kFromEntry: return "for good from setup entry on";
    case Fault::kOnceAtSave: return "once at the save";
    case Fault::kAtSave: return "for good at the save";
  }
  return "";
}

struct Read {
  std::u16string name;
  efi::Guid vendor;

  bool operator<(const Read& other) const {
    if (name != other.name) return name < other.name;
    return std::memcmp(&vendor, &other.vendor, sizeof vendor) < 0;
  }
  bool operator==(const Read&) const = default;
};

// What the visit leaves for the judge, in a file: the names read, and how the save ended.
struct Outcome {
  std::set<Read> reads;
  bool saved = false;
  std::u16string lighting;  // what the page showed of a choice that was stored, and is not the default
};

Bytes Encode(const Outcome& outcome) {
  ByteWriter out;
  out.U8(outcome.saved).Utf16z(outcome.lighting).U32(static_cast<uint32_t>(outcome.reads.size()));
  for (const Read& read : outcome.reads) out.Write(read.vendor).Utf16z(read.name);
  return out.Take();
}

Outcome Decode(ByteSpan bytes) {
  ByteReader in(bytes);
  Outcome outcome{.saved = in.U8() != 0, .lighting = in.Utf16z()};
  for (uint32_t left = in.U32(); left > 0 && in.ok(); --left) {
    const auto vendor = in.Read<efi::Guid>();
    outcome.reads.insert({in.Utf16z(), vendor});
  }
  return outcome;
}

// The non-volatile variables, by name; the change log without the time of its save.
std::map<Read, Bytes> NonVolatileStore() {
  std::map<Read, Bytes> store;
  for (const sim::Variable& variable : sim::GetVariables()) {
    if (!(variable.attributes & efi::kNonVolatile)) continue;
    Bytes data = variable.data;
    if (variable.name == kChangeLog.name && variable.vendor == kChangeLog.vendor &&
        data.size() >= kTimeStampSize)
      data.erase(data.begin(), data.begin() + kTimeStampSize);
    store[{variable.name, variable.vendor}] = data;
  }
  return store;
}

std::string Describe(const Read& read) { return Narrow(read.name); }

class SetupVisits : public EngineTest, protected SetupUser {
 protected:
  SetupVisits() : SetupUser(machine) {}

  // A store that a user has lived with: settings of their own, a favourite and their own defaults.
  static void LiveWithSetup() {
    InEarlierBoot([](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      user.Open({u"Advanced", u"Onboard Devices"});
      user.Choose(u"Board Lighting", u"Never");
      ASSERT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(u"Audio Controller"))));
      ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
      user.SaveAndReset();
    });
    // A password that POST asks for, and that setup must keep.
    StoreEngineSetup(u"user", u"");
    Store({u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid}, MakeBytes({1}), efi::kNvBs);
  }

  static void AnswerPasswordAndEnterSetup(Machine& machine, SetupUser& user) {
    machine.PowerOn();
    const auto asked = [] { return sim::ScreenText().find("Enter Password") != std::string::npos; };
    ASSERT_TRUE(machine.RunUntil(asked, efi::Seconds(15)));
    machine.Type(u"user");
    machine.Press(sim::kEnter);
    user.EnterSetup();
  }

  // Enters setup, changes the SMBus address and saves with F10, with reads of `failing` failing as `fault`
  // says.
  static Outcome Visit(Machine& machine, const Read& failing, Fault fault) {
    static Outcome outcome;
    static bool atSave = false;
    static bool failedOnce = false;
    static const int* entered = nullptr;
    entered = &WatchMilestone(kSetupEntryMilestone);
    sim::OnVariableRead([](const efi::VariableName& variable) {
      if (*entered > 0) outcome.reads.insert({std::u16string(variable.name), variable.vendor});
    });
    sim::FailVariableReads([failing, fault](const efi::VariableName& variable) {
      if (variable.name != failing.name || variable.vendor != failing.vendor) return EFI_SUCCESS;
      const bool due = fault == Fault::kOnceAtEntry || fault == Fault::kFromEntry ? *entered > 0 : atSave;
      const bool once = fault == Fault::kOnceAtEntry || fault == Fault::kOnceAtSave;
      if (!due || (once && std::exchange(failedOnce, true))) return EFI_SUCCESS;
      return EFI_DEVICE_ERROR;
    });

    SetupUser user(machine);
    AnswerPasswordAndEnterSetup(machine, user);
    user.Open({u"Advanced", u"Onboard Devices"});
    outcome.lighting = SetupUser::ValueOf(u"Board Lighting");
    if (outcome.lighting == u"Cannot be read") SaveScreenPicture("hardening/unreadable_settings");
    if (GetControlConditionState(Control(u"SMBus Address")) != ConditionState::kGrayedOut)
      user.Enter(u"SMBus Address", u"21");

    atSave = true;
    user.Press(ScanCode::kF10);
    user.Click(u"Ok");
    EXPECT_TRUE(machine.RunUntil([&machine] {
      return machine.WasReset() || FindText(u"could not be saved") || FindText(u"could be saved") ||
             FindText(u"but not");
    }));
    outcome.saved = machine.WasReset();
    sim::FailVariableReads(nullptr);
    sim::OnVariableRead(nullptr);
    return outcome;
  }

  static Outcome VisitInEarlierBoot(const Read& failing, Fault fault) {
    const std::string file = ScratchPath("outcome");
    InEarlierBoot([&](Machine& machine) {
      SCOPED_TRACE(Describe(failing) + " failing " + NameOf(fault));
      WriteHostFile(file, Encode(Visit(machine, failing, fault)));
    });
    return Decode(ReadHostFile(file));
  }
};

// The names whose values differ, or that only one of the two has.
std::vector<std::string> Differences(const std::map<Read, Bytes>& a, const std::map<Read, Bytes>& b) {
  std::set<Read> names;
  for (const auto& [name, value] : a) names.insert(name);
  for (const auto& [name, value] : b) names.insert(name);
  std::vector<std::string> differences;
  for (const Read& name : names) {
    const auto inA = a.find(name);
    const auto inB = b.find(name);
    if (inA == a.end() || inB == b.end() || inA->second != inB->second) differences.push_back(Describe(name));
  }
  return differences;
}

// The variable that the user changed.
const Read kSettings{std::u16string(board::SetupSettings::kVariable.name),
                     board::SetupSettings::kVariable.vendor};

// The reads of the visit are shared out among this many rows for each fault, which ctest runs side by side.
constexpr size_t kShares = 4;

struct Row {
  Fault fault;
  size_t share;
};

class UnreadableSetupVariables : public SetupVisits, public testing::WithParamInterface<Row> {};

// Each visit runs in a process forked from this one, which must not fail before the last of them: a
// forked process would take the failure for its own. What goes wrong is gathered, and judged at the end.
TEST_P(UnreadableSetupVariables, LeaveEveryStoredVariableAsItWasOrAsTheUserSetIt) {
  const auto [fault, share] = GetParam();
  LiveWithSetup();
  const Bytes start = sim::SaveNonVolatileVariables();
  const std::map<Read, Bytes> before = NonVolatileStore();

  const Outcome normal = VisitInEarlierBoot({}, Fault::kNone);
  ASSERT_TRUE(normal.saved);
  ASSERT_GT(normal.reads.size(), kShares);
  const std::map<Read, Bytes> saved = NonVolatileStore();
  ASSERT_NE(saved.at(kSettings), before.at(kSettings));

  std::vector<std::string> problems;
  size_t position = 0;
  for (const Read& failing : normal.reads) {
    if (position++ % kShares != share) continue;
    const std::string visit = Describe(failing) + " failing " + NameOf(fault) + ": ";
    sim::RestoreNonVolatileVariables(start);
    const Outcome outcome = VisitInEarlierBoot(failing, fault);
    if (::testing::Test::HasFailure()) return;  // the visit itself failed, and has said where
    const std::map<Read, Bytes> after = NonVolatileStore();
    // What the page shows is the stored choice, or that it cannot be read; never the default.
    if (outcome.lighting != u"Never" && outcome.lighting != u"Cannot be read")
      problems.push_back(visit + "the page showed " + Narrow(outcome.lighting));
    // Tried once more, a read that failed once is as good as one that did not.
    if (fault == Fault::kOnceAtEntry || fault == Fault::kOnceAtSave) {
      if (!outcome.saved) problems.push_back(visit + "the save failed");
      for (const std::string& name : Differences(after, saved)) problems.push_back(visit + name + " differs");
      continue;
    }
    const std::vector<std::string> changed = Differences(after, before);
    const std::vector<std::string> unlike = Differences(after, saved);
    for (const std::string& name : changed) {
      if (std::count(unlike.begin(), unlike.end(), name) != 0)
        problems.push_back(visit + name + " is neither as it was nor as it was set");
    }
    // At the save nothing is grey any more, so a save that says that it is done has stored the settings.
    if (fault == Fault::kAtSave && outcome.saved && after.at(kSettings) != saved.at(kSettings))
      problems.push_back(visit + "the save lost the settings and said it had stored them");
  }
  EXPECT_THAT(problems, testing::IsEmpty());
}

std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (const Fault fault : {Fault::kOnceAtEntry, Fault::kFromEntry, Fault::kOnceAtSave, Fault::kAtSave}) {
    for (size_t share = 0; share < kShares; ++share) rows.push_back({fault, share});
  }
  return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
  constexpr const char* kTitles[] = {"", "OnceAtEntry", "FromEntry", "OnceAtTheSave", "AtTheSave"};
  return std::string(kTitles[static_cast<size_t>(info.param.fault)]) + "_" +
         std::to_string(info.param.share + 1) + "of" + std::to_string(kShares);
}

INSTANTIATE_TEST_SUITE_P(Failing, UnreadableSetupVariables, testing::ValuesIn(AllRows()), RowName);

}  // namespace
}  // namespace zentor
