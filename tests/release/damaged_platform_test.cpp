// Every variable that a visit to setup reads is damaged in every way, and every protocol that it finds is
// taken away. A boot has many such faults at once; with ZENTOR_THOROUGH=1 each has a boot to itself.
// ZENTOR_SEED gives other random bytes.
#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "efi/handles.h"
#include "frontend/pages/advanced_page.h"
#include "include/passwords.h"
#include "sim/handles.h"
#include "sim/processor.h"
#include "sim/text_screen.h"
#include "sim/variables.h"
#include "tests/release/fault_run.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;

enum class Damage { kMissing, kEmpty, kShort, kLong, kRandom };
constexpr const char* kDamageNames[] = {"missing", "empty", "short", "long", "random"};

// The faults of each boot.
template <typename Fault>
std::vector<std::vector<Fault>> ShareOut(const std::vector<Fault>& faults) {
  std::vector<std::vector<Fault>> boots(IsThorough() ? faults.size() : 2);
  for (size_t index = 0; index < faults.size(); ++index) boots[index % boots.size()].push_back(faults[index]);
  std::printf("%zu faults in %zu boots\n", faults.size(), boots.size());
  return boots;
}

// A damaged variable may ask for the boot menu or the flash utility first.
bool GetIntoSetup(Machine& machine) {
  machine.PowerOn();
  machine.Press(kDelete);
  for (int tries = 0; tries < 5 && !machine.RunUntil(IsOnMainPage, efi::Seconds(2)); ++tries)
    machine.Press(kEscape);
  return IsOnMainPage();
}

void VisitPagesAndSave(Machine& machine) {
  constexpr int kTabs = 8;
  SetupUser user(machine);
  user.Press(kF7);
  if (!gAdvancedPageTree.IsShown()) user.Press(kF7);
  for (int tab = 0; tab < kTabs; ++tab) machine.Press(kRight);
  for (const efi::ScanCode page : {kF3, kF6, kF8, kF9}) {
    user.Press(page);
    if (!IsOnMainPage()) user.Press(kEscape);
  }
  user.Open({u"Tool", u"Zentor Brevo Flash Utility"});
  // Esc in the method question leaves at once; the page itself asks first.
  if (ShowsText(u"via Internet")) {
    user.Press(kEscape);
  } else {
    user.Press({kEscape, kEnter});
  }
  user.Open({u"Exit", u"Restore User Defaults"});
  user.Press(kEnter);
  user.Click(u"Last Modified");
  user.Press({kEscape, kF9});
  user.Type(u"smb");
  user.Click(u"smb");  // brings up the on-screen keyboard
  user.Press(kEnter);
  user.Press({sim::kTab, sim::kTab});
  user.Enter(u"SMBus Address", u"20");
  user.Press({kEscape, kF10, kEnter});
  ASSERT_TRUE(machine.WasReset()) << DescribeVisibleTexts();
  const Bytes saved = StoredVariable(variables::kBoardSetup).value_or(Bytes());
  EXPECT_EQ(ByteReader(saved).Seek(offsetof(board::SetupSettings, smbusAddress)).U8(), 0x20);
}

void UseSetup(Machine& machine) {
  ASSERT_TRUE(GetIntoSetup(machine)) << sim::ScreenText() << DescribeVisibleTexts();
  VisitPagesAndSave(machine);
}

void Boot(Machine& machine) {
  machine.PowerOn();
  EXPECT_TRUE(machine.RunUntil(HasBooted)) << sim::ScreenText() << DescribeVisibleTexts();
}

class DamagedPlatformTest : public testing::Test {
 protected:
  // The fault comes after the board's drivers, which would mend some, and before the setup driver.
  std::optional<BootResult> RunWith(const std::function<void(ByteWriter& report)>& fault,
                                    void (*use)(Machine&)) const {
    return RunBoot(used, [&](Machine& machine, ByteWriter& report) {
      AddDrives();
      machine.InstallBoard();
      fault(report);
      use(machine);
    });
  }

  // What `observe` reports in a visit to setup and in a plain boot.
  Bytes Record(const std::function<void(ByteWriter& report)>& observe) const {
    ByteWriter both;
    for (const auto use : {UseSetup, Boot}) both.Append(RunWith(observe, use).value_or(BootResult()).report);
    return both.Take();
  }

  const Bytes used = NvramOfUsedPc();
};

class DamagedVariableTest : public DamagedPlatformTest, public testing::WithParamInterface<Damage> {
 protected:
  std::vector<sim::Variable> VariablesRead() const {
    const Bytes reads = Record([](ByteWriter& report) {
      sim::OnVariableRead(
          [&report](const efi::VariableName& read) { report.Utf16z(read.name).Write(read.vendor); });
    });
    std::vector<sim::Variable> variables;
    for (ByteReader in(reads); !in.AtEnd();) {
      const sim::Variable variable{in.Utf16z(), in.Read<Guid>(), efi::kNvBsRt};
      if (std::count(variables.begin(), variables.end(), variable) == 0) variables.push_back(variable);
    }
    return variables;
  }

  static Bytes Damaged(Bytes value, Dice& dice) {
    constexpr size_t kUsualSizes[] = {1, 2, 4, 8, 60};
    if (value.empty()) value = dice.RandomBytes(dice.Pick(kUsualSizes));
    switch (GetParam()) {
      case Damage::kShort:
        return ToBytes(ByteSpan(value).first(1 + dice.Below(std::max<size_t>(value.size() - 1, 1))));
      case Damage::kLong:
        return ByteWriter().Append(value).Append(dice.RandomBytes(1 + dice.Below(3000))).Take();
      case Damage::kRandom: return dice.RandomBytes(value.size());
      default: return {};
    }
  }

  static void Harm(sim::Variable victim, Dice& dice) {
    std::vector<sim::Variable>& store = sim::GetVariables();
    const auto stored = std::find_if(store.begin(), store.end(), [&](const sim::Variable& variable) {
      return variable.name == victim.name && variable.vendor == victim.vendor;
    });
    if (stored != store.end()) {
      victim = *stored;
      store.erase(stored);
    }
    victim.data = Damaged(victim.data, dice);
    // Any other bytes there are a password, which rightly keeps the user out.
    if (victim.name == variables::kEngineSetup.name)
      std::fill_n(victim.data.begin(), std::min(victim.data.size(), offsetof(EngineSetupData, displayMode)),
                  std::byte{0});
    if (GetParam() != Damage::kMissing) store.push_back(victim);
  }
};

TEST_P(DamagedVariableTest, SetupAndItsSaveStillWork) {
  const std::vector<sim::Variable> variables = VariablesRead();
  EXPECT_GT(variables.size(), 40u);
  const uint64_t seed = NumberFromEnvironment("ZENTOR_SEED", 1);
  Dice seeds(seed);
  for (const std::vector<sim::Variable>& victims : ShareOut(variables)) {
    std::string names;
    for (const sim::Variable& victim : victims) names += " " + Narrow(victim.name);
    SCOPED_TRACE(Format("ZENTOR_SEED=%d, damaged:%a", seed, names));
    Dice dice(seeds.Below(INT32_MAX));
    const auto harm = [&](ByteWriter&) {
      for (const sim::Variable& victim : victims) Harm(victim, dice);
    };
    RunWith(harm, UseSetup);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedVariableTest,
                         testing::Values(Damage::kMissing, Damage::kEmpty, Damage::kShort, Damage::kLong,
                                         Damage::kRandom),
                         [](const auto& info) { return kDamageNames[static_cast<int>(info.param)]; });

class AbsentProtocolTest : public DamagedPlatformTest {
 protected:
  // Those of the platform and the board, not the setup driver's own.
  std::vector<Guid> ProtocolsFound() const {
    const Bytes found = Record([](ByteWriter& report) {
      sim::OnProtocolFound([&report, unseen = InstalledProtocols()](const Guid& protocol) mutable {
        if (std::erase(unseen, protocol)) report.Write(protocol);
      });
    });
    std::vector<Guid> protocols;
    for (ByteReader in(found); !in.AtEnd();) {
      const auto protocol = in.Read<Guid>();
      if (std::count(protocols.begin(), protocols.end(), protocol) == 0) protocols.push_back(protocol);
    }
    return protocols;
  }

  void RunWithout(std::span<const Guid> protocols, void (*use)(Machine&)) const {
    std::string names;
    for (const Guid& protocol : protocols) names += Format(" %g", protocol);
    SCOPED_TRACE("without" + names);
    RunWith([&](ByteWriter&) { std::for_each(protocols.begin(), protocols.end(), sim::RemoveProtocol); },
            use);
  }
};

TEST_F(AbsentProtocolTest, NoOptionalOneIsMissedAndNoOtherCausesACrash) {
  std::vector<Guid> optional;
  for (const Guid& protocol : ProtocolsFound()) {
    if (IsOptional(protocol)) {
      optional.push_back(protocol);
    } else {
      RunWithout({&protocol, 1}, [](Machine& machine) { GetIntoSetup(machine); });
    }
  }
  EXPECT_GT(optional.size(), 15u);
  for (const std::vector<Guid>& absent : ShareOut(optional)) {
    RunWithout(absent, UseSetup);
    RunWithout(absent, Boot);
  }
}

}  // namespace
}  // namespace zentor
