// A driver may change one of its stores while setup reads another: it applies a setting that waited for
// its next start, say, on the first read of its options. Setup shows what each store holds once it has
// loaded them all, and F10 saves that, not what a store held before the driver's change.
#include <optional>

#include "base/byte_writer.h"
#include "base/format.h"
#include "board/form_driver.h"
#include "efi/variables.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::Guid kFanHub = "6A1F3B52-0C7D-4E89-9B21-3D4C5E6F7A80"_guid;
constexpr efi::VariableName kLevels{u"HubLevels", kFanHub};
constexpr efi::VariableName kOptions{u"HubOptions", kFanHub};
constexpr size_t kStoreSize = 2;
constexpr uint8_t kStoredLevel = 3, kWaitingLevel = 7, kUserDelay = 5, kBoardDelay = 2;
constexpr efi::VariableName kStandardDefaults{u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid};

using StoreKind = board::VarStore::Kind;

// Its levels come first in its forms, so setup reads them before its options.
class FanHubDriver : public board::FormDriver {
 public:
  void PublishForms(StoreKind levelsKind, std::optional<uint8_t> levelDefault = {}) {
    board::IfrBuilder ifr({.guid = kFanHub, .title = u"Fan Hub", .help = u""});
    const board::VarStore levels = levelsKind == StoreKind::kBuffer
                                       ? ifr.BufferStore(1, kFanHub, "HubLevels", kStoreSize)
                                       : ifr.EfiStore(1, kFanHub, "HubLevels", kStoreSize, efi::kNvBs);
    options_ = ifr.BufferStore(2, kFanHub, "HubOptions", kStoreSize);
    ifr.Form(1, u"Fan Hub", [&] {
      ifr.Numeric({u"Hub Level", u"", levels.At(0)}, {.maximum = 9, .standard = levelDefault});
      ifr.Numeric({u"Hub Delay", u"", options_.At(0)}, {.maximum = 9});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  bool settingWaits = false;
  bool resetWaits = false;        // the levels go back to their defaults: the driver deletes their store
  bool levelsUnreadable = false;  // until the options are read

 private:
  efi::Status Load(const board::VarStore& store, Bytes& value) override {
    if (store.name == options_.name && std::exchange(settingWaits, false))
      EXPECT_EQ(efi::WriteVariable(kLevels, efi::kNvBs, Bytes{std::byte{kWaitingLevel}, {}}), EFI_SUCCESS);
    if (store.name == options_.name) levelsUnreadable = false;
    if (store.name == options_.name && std::exchange(resetWaits, false))
      EXPECT_EQ(efi::DeleteVariable(kLevels), EFI_SUCCESS);
    return FormDriver::Load(store, value);
  }

  board::VarStore options_;
};

FanHubDriver gFanHub;

class StoresChangedWhileRead : public SetupTest, public testing::WithParamInterface<StoreKind> {
 protected:
  ~StoresChangedWhileRead() override {
    gFanHub.settingWaits = gFanHub.resetWaits = gFanHub.levelsUnreadable = false;
    sim::FailVariableReads(nullptr);
  }

  // Both stores, the levels holding `kStoredLevel` unless they are to be missing.
  void StoreBoth(bool withLevels = true) {
    machine.InstallBoard();
    if (withLevels)
      ASSERT_EQ(efi::WriteVariable(kLevels, efi::kNvBs, Bytes{std::byte{kStoredLevel}, {}}), EFI_SUCCESS);
    ASSERT_EQ(efi::WriteVariable(kOptions, efi::kNvBs, Bytes(kStoreSize)), EFI_SUCCESS);
  }

  // Adds to the board's standard defaults one that gives the first byte of `variable`.
  void StoreBoardDefault(const efi::VariableName& variable, uint8_t value) {
    const Bytes body = ByteWriter().Write(variable.vendor).Utf16z(variable.name).U8(value).U8(0).Take();
    const Bytes defaults = ByteWriter()
                               .Append(Stored(kStandardDefaults))
                               .Ascii("NVAR")
                               .U16(10 + body.size())
                               .U32(0x84FFFFFF)
                               .Append(body)
                               .Take();
    ASSERT_EQ(efi::WriteVariable(kStandardDefaults, efi::kNvBs, defaults), EFI_SUCCESS);
  }

  // How many times setup has been entered: reads before that are the board's own.
  const int& Entries() { return WatchMilestone("71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid); }

  void ExpectStoredLevel(uint8_t level) {
    const auto levels = StoredVariable(kLevels);
    ASSERT_TRUE(levels && !levels->empty());
    EXPECT_EQ(levels->front(), std::byte{level});
  }
};

// Once for the levels in a buffer that the driver serves, once in a variable that setup reads itself.
TEST_P(StoresChangedWhileRead, ThePageAndTheSaveHoldWhatTheDriverChanged) {
  StoreBoth();
  gFanHub.PublishForms(GetParam());
  gFanHub.settingWaits = true;
  EnterSetup();
  EXPECT_FALSE(gFanHub.settingWaits);
  Open({u"Advanced", u"Fan Hub"});
  EXPECT_EQ(ValueOf(u"Hub Level"), Format(u"%u", kWaitingLevel));
  Enter(u"Hub Delay", Format(u"%u", kUserDelay));
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kLevels), (Bytes{std::byte{kWaitingLevel}, {}}));
  EXPECT_EQ(StoredVariable(kOptions), (Bytes{std::byte{kUserDelay}, {}}));
}

// The level has no default, so loading the defaults leaves it as the store holds it now.
TEST_P(StoresChangedWhileRead, LoadingTheDefaultsKeepsWhatTheDriverChanged) {
  StoreBoth();
  gFanHub.PublishForms(GetParam());
  gFanHub.settingWaits = true;
  EnterSetup();
  Open({u"Advanced", u"Fan Hub"});
  Press({efi::ScanCode::kF5, sim::kEnter});
  EXPECT_EQ(ValueOf(u"Hub Level"), Format(u"%u", kWaitingLevel));
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kLevels), (Bytes{std::byte{kWaitingLevel}, {}}));
}

// The store that the driver took away while setup read another is shown as a missing one is, with its
// default, and F10 stores that, not what the store held before.
TEST_P(StoresChangedWhileRead, AStoreThatTheDriverDeletedIsShownAndSavedAsMissing) {
  constexpr uint8_t kLevelDefault = 1;
  StoreBoth();
  gFanHub.PublishForms(GetParam(), kLevelDefault);
  gFanHub.resetWaits = true;
  EnterSetup();
  EXPECT_FALSE(gFanHub.resetWaits);
  Open({u"Advanced", u"Fan Hub"});
  EXPECT_EQ(ValueOf(u"Hub Level"), Format(u"%u", kLevelDefault));
  Enter(u"Hub Delay", Format(u"%u", kUserDelay));
  SaveAndReset();
  ExpectStoredLevel(kLevelDefault);
}

// A store that is missing, and whose first read in setup fails, is shown and saved as a missing one once it
// is read again.
TEST_P(StoresChangedWhileRead, AMissingStoreThatCouldNotBeReadAtFirstIsShownWithItsDefault) {
  constexpr uint8_t kLevelDefault = 1;
  StoreBoth(/*withLevels=*/false);
  gFanHub.PublishForms(GetParam(), kLevelDefault);
  static const int* entered = nullptr;
  entered = &Entries();
  gFanHub.levelsUnreadable = true;
  sim::FailVariableReads([](const efi::VariableName& read) {
    const bool fails = *entered > 0 && gFanHub.levelsUnreadable && read.name == kLevels.name;
    return fails ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EnterSetup();
  EXPECT_FALSE(gFanHub.levelsUnreadable);
  Open({u"Advanced", u"Fan Hub"});
  EXPECT_EQ(ValueOf(u"Hub Level"), Format(u"%u", kLevelDefault));
  Enter(u"Hub Delay", Format(u"%u", kUserDelay));
  SaveAndReset();
  ExpectStoredLevel(kLevelDefault);
}

// The board's defaults give the delay, which has no default of its own. Their first read in setup fails once,
// and the defaults of the levels are then built again on what their store holds now: the delay's is still
// missing, so loading the defaults says that they could not be read.
TEST_P(StoresChangedWhileRead, BoardDefaultsThatCouldNotBeReadAreNotTakenForReadWhenBuiltAgain) {
  StoreBoth();
  StoreBoardDefault(kOptions, kBoardDelay);
  gFanHub.PublishForms(GetParam());
  gFanHub.settingWaits = true;
  static const int* entered = nullptr;
  static int failures = 0;
  entered = &Entries();
  failures = 2;  // the read and its retry
  sim::FailVariableReads([](const efi::VariableName& read) {
    const bool fails = *entered > 0 && failures > 0 && read.name == kStandardDefaults.name &&
                       read.vendor == kStandardDefaults.vendor;
    if (fails) --failures;
    return fails ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EnterSetup();
  sim::FailVariableReads(nullptr);
  ASSERT_EQ(failures, 0);
  Open({u"Advanced", u"Fan Hub"});
  Press({efi::ScanCode::kF5, sim::kEnter});
  EXPECT_TRUE(Shows(u"The defaults could not be read (Device Error). Nothing was changed."));
  Press(sim::kEnter);
  EXPECT_EQ(ValueOf(u"Hub Delay"), u"0");
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kOptions), Bytes(kStoreSize));
}

// The board's defaults give the level. They are read well at entry, and fail when the levels' defaults are
// built again after the driver took their store away: the level shows and saves the board's default still.
TEST_P(StoresChangedWhileRead, AStoreThatTheDriverDeletedTakesTheBoardDefaultReadAtEntry) {
  constexpr uint8_t kLevelDefault = 1, kBoardLevel = 4;
  StoreBoth();
  StoreBoardDefault(kLevels, kBoardLevel);
  gFanHub.PublishForms(GetParam(), kLevelDefault);
  gFanHub.resetWaits = true;
  static const int* entered = nullptr;
  static int reads = 0;
  entered = &Entries();
  reads = 0;
  sim::FailVariableReads([](const efi::VariableName& read) {
    const bool ofDefaults =
        *entered > 0 && read.name == kStandardDefaults.name && read.vendor == kStandardDefaults.vendor;
    // Those of the entry pass; the next read and its retry fail.
    const bool fails = ofDefaults && ++reads > 2 && reads <= 4;
    return fails ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EnterSetup();
  sim::FailVariableReads(nullptr);
  Open({u"Advanced", u"Fan Hub"});
  EXPECT_EQ(ValueOf(u"Hub Level"), Format(u"%u", kBoardLevel));
  SaveAndReset();
  ExpectStoredLevel(kBoardLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoresChangedWhileRead,
                         testing::Values(StoreKind::kBuffer, StoreKind::kEfiVariable),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                           return info.param == StoreKind::kBuffer ? "InABuffer" : "InAnEfiVariable";
                         });

}  // namespace
}  // namespace zentor
