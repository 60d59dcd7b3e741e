/*
 * Checks how a pending boot flow steers a simulated machine, whether it comes from a hot key, from
 * a request in OsIndications or from a flow stored directly. The scenario tests store their
 * variables first, power the machine on and run it until a loader has added its number to
 * `started` or `gSetupRunning` is set. The tests of single flows skip the power-on: they call
 * LoadOptions, store a flow and then ask ProcessBootFlow or FinishBootFlow for the verdict. The
 * store failure suites repeat scenarios while either the reads or the writes of "BootFlow" fail,
 * and expect the same outcome.
 */
#include "include/boot_flow.h"

#include "base/text.h"
#include "engine/post_state.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/hot_keys.h"
#include "platform/boot/load_option.h"
#include "sim/images.h"
#include "sim/variables.h"
#include "tests/platform/boot/boot_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

class BootFlowTest : public BootTest {
 protected:
  // Shift+F12 for option 2.
  void PutHotKey() {
    // Option 1 comes first in the boot order, so a start of option 2 can only be the work of the
    // key.
    PutLoaders({kLoadOptionActive, kLoadOptionActive});
    // The key option carries the CRC32 of the whole stored load option. PutLoaders must have
    // written Boot0002 by now, and a later change to it makes the checksum stale.
    const Bytes option = efi::ReadStored(Global(u"Boot0002")).value();
    uint32_t crc = 0;
    ASSERT_EQ(gBS->CalculateCrc32(option.data(), option.size(), &crc), EFI_SUCCESS);
    // The fields are key data, checksum, option number, and then a scan code and a character for
    // each key. The top two bits of the key data count the keys, one here, and bit 8 asks for
    // Shift on either side.
    PutVariable(Global(u"Key0000"),
                ByteWriter().U32(0x40000100).U32(crc).U16(2).Write(efi::ScanCode::kF12).U16(0).bytes());
  }

  // Returns the number of the first loader that starts, or 0 when none does. PutLoaders numbers
  // from 1, so 0 cannot be mistaken for an option.
  int FirstBootAfter(sim::Key key) {
    machine.PowerOn();
    machine.Press(key);
    return machine.RunUntil([this] { return !started.empty(); }) ? started.front() : 0;
  }
};

TEST_F(BootFlowTest, AHotKeyBootsItsOption) {
  PutHotKey();
  EXPECT_EQ(FirstBootAfter({efi::ScanCode::kF12, efi::kLeftShift}), 2);
}

TEST_F(BootFlowTest, AHotKeyIsDroppedOnceItsOptionHasChanged) {
  PutHotKey();
  // The path, the attributes and the description stay the same; only the optional data is new.
  // That is enough for the checksum in Key0000 to differ, so the key is ignored and option 1 boots
  // as the first in the order.
  PutBootOption(2, ParseLoadOption(efi::ReadStored(Global(u"Boot0002")).value())->path, kLoadOptionActive,
                BytesOf(1));
  EXPECT_EQ(FirstBootAfter({efi::ScanCode::kF12, efi::kLeftShift}), 1);
}

// "BootFlow" is where the choice of a key or of the operating system waits for the boot flow. The choice
// holds when the store refuses it or cannot be read back, for a key pressed before the handover or during the
// timeout.
void FailBootFlowStore(bool refusesWrites) {
  // Only the name is compared, and other variables pass, so the tests can still store their
  // options and keys while the hook is in place.
  const auto fail = [](const efi::VariableName& variable) {
    return variable.name == u"BootFlow" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  };
  // Just one half of the store fails at a time: refused writes leave the reads working, and
  // failing reads leave the writes working.
  refusesWrites ? sim::OnVariableWrite(fail) : sim::FailVariableReads(fail);
}

struct StoreFailure {
  const char* name;
  bool refusesWrites;
  // True: the key is pressed between the loading of the driver and the power-on. False: after the
  // power-on.
  bool keyBeforeHandOver;
};

// The failure is in force from the constructor on, before the test body stores anything.
class BootFlowStoreFailure : public BootFlowTest, public testing::WithParamInterface<StoreFailure> {
 protected:
  BootFlowStoreFailure() { FailBootFlowStore(GetParam().refusesWrites); }

  void PressAndHandOver(sim::Key key) {
    if (GetParam().keyBeforeHandOver) {
      machine.LoadDriver();
      machine.Press(key);
    }
    machine.PowerOn();
    if (!GetParam().keyBeforeHandOver) machine.Press(key);
  }
};

TEST_P(BootFlowStoreFailure, LeavesAHotKeyItsOption) {
  PutHotKey();
  PressAndHandOver({efi::ScanCode::kF12, efi::kLeftShift});
  ASSERT_TRUE(machine.RunUntil([this] { return !started.empty(); }));
  EXPECT_EQ(started.front(), 2);
}

TEST_P(BootFlowStoreFailure, LeavesTheBootMenuKeyItsMenu) {
  PutLoaders({kLoadOptionActive});
  PressAndHandOver(efi::ScanCode::kF8);
  // An option that could boot is present, so an empty `started` shows that the menu key kept the
  // boot from going ahead.
  ASSERT_TRUE(machine.RunUntil([] { return gSetupRunning; }));
  EXPECT_EQ(gPostStatus, PostStatus::kBootMenuKey);
  EXPECT_THAT(started, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BootFlowStoreFailure,
                         testing::Values(StoreFailure{"RefusedEarly", true, true},
                                         StoreFailure{"RefusedDuringTheTimeout", true, false},
                                         StoreFailure{"UnreadableEarly", false, true},
                                         StoreFailure{"UnreadableDuringTheTimeout", false, false}),
                         [](const testing::TestParamInfo<StoreFailure>& info) { return info.param.name; });

// A flow that another driver stores after ours was refused is the newer one, and is the flow.
TEST_F(BootFlowTest, AFlowStoredAfterARefusedOneGoesFirst) {
  LoadOptions();
  // The first write of "BootFlow" finds 1, fails and leaves 0; the next one finds 0 and passes.
  // The name is tested first, so writes of other variables do not use up the refusal.
  int refusals = 1;
  sim::OnVariableWrite([&refusals](const efi::VariableName& variable) {
    return variable.name == u"BootFlow" && refusals-- > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  // The caller is told of the failure, and still the choice can be read back afterwards.
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kBootMenu), EFI_DEVICE_ERROR);
  EXPECT_EQ(ReadBootFlowVariable().value(), BootFlow::kBootMenu);
  // Written past WriteBootFlowVariable, as another driver would do it, so the choice kept from the
  // refused write has to give way to what the store now holds.
  ASSERT_EQ(efi::WriteValue({u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid},
                            efi::kBootServiceAccess, BootFlow::kError),
            EFI_SUCCESS);
  // This is the verdict that the table in EachFlowGivesItsVerdicts gives for kError.
  EXPECT_EQ(ProcessBootFlow(), EFI_UNSUPPORTED);
}

// The parameter goes to FailBootFlowStore: true refuses the writes, false fails the reads.
class OsRequestStoreFailure : public BootFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(OsRequestStoreFailure, LeavesTheOperatingSystemItsSetup) {
  FailBootFlowStore(GetParam());
  PutLoaders({kLoadOptionActive});
  // Bit 0 is the request to enter the firmware's setup.
  PutVariable(Global(u"OsIndications"), BytesOf(uint64_t{0x1}));
  machine.PowerOn();
  EXPECT_TRUE(machine.RunUntil([] { return gSetupRunning; }, efi::Seconds(1)));
  EXPECT_THAT(started, IsEmpty());
}
INSTANTIATE_TEST_SUITE_P(RefusedOrUnreadable, OsRequestStoreFailure, testing::Bool());

TEST(KeyOption, CombinesItsKeysAndNeedsThemAll) {
  // Two keys, with Control in bit 9 and Alt in bit 10. The scan codes 0x10 and 0x01 combine to
  // 0x11, and the only character is that of the second key.
  const Bytes twoKeys =
      ByteWriter().U32(0x80000600).U32(7).U16(3).U16(0x10).U16(0).U16(0x01).U16(u'a').Take();
  const auto hotKey = ParseKeyOption(twoKeys);
  ASSERT_TRUE(hotKey);
  EXPECT_EQ(hotKey->scanCode, 0x11);
  EXPECT_EQ(hotKey->character, u'a');
  // 0x80000000 marks the state as valid; 0x0C is Control and 0x30 is Alt, each with its left and
  // right bits, because the option does not tell the sides apart.
  EXPECT_EQ(hotKey->shiftState, 0x8000003C);
  // Without the last byte the second key is incomplete, and the whole option is refused rather
  // than cut down to one key.
  EXPECT_FALSE(ParseKeyOption(ByteSpan(twoKeys).first(twoKeys.size() - 1)));
}

TEST_F(BootFlowTest, TheOperatingSystemCanAskForSetup) {
  // 0x5 is the setup request 0x1 plus a foreign bit 0x4. Only the request is consumed, so 0x4 is
  // left at the end.
  PutVariable(Global(u"OsIndications"), BytesOf(uint64_t{0x5}));
  machine.InstallBoard();
  // Stands for a bit of the firmware's own. Ours is added to it, 0x40 | 0x1 = 0x41.
  ASSERT_EQ(efi::WriteValue(Global(u"OsIndicationsSupported"), efi::kBsRt, uint64_t{0x40}), EFI_SUCCESS);
  machine.PowerOn();

  EXPECT_TRUE(machine.RunUntil([] { return gSetupRunning; }, efi::Seconds(1)));
  EXPECT_EQ(ReadBootFlowVariable().value(), BootFlow::kFirmwareUi);
  EXPECT_EQ(efi::ReadStoredValue<uint64_t>(Global(u"OsIndications")).value(), 0x4u);
  EXPECT_EQ(efi::ReadStoredValue<uint64_t>(Global(u"OsIndicationsSupported")).value(), 0x41u);
}

// What the firmware announces in its support variables stays, whatever their size: only our bit is added.
struct SupportVariables {
  const char* name;
  Bytes osIndications;  // "OsIndicationsSupported" as the firmware left it; empty: missing
  Bytes bootOptions;    // "BootOptionSupport"
  Bytes osIndicationsAfter;
  Bytes bootOptionsAfter;
  uint32_t attributes = efi::kBsRt;  // both variables', before and after
};

class FirmwareSupport : public BootFlowTest, public testing::WithParamInterface<SupportVariables> {};

TEST_P(FirmwareSupport, KeepsTheFirmwaresBitsAndSize) {
  machine.InstallBoard();
  const SupportVariables& variables = GetParam();
  for (const auto& [name, value] : {std::pair(u"OsIndicationsSupported", variables.osIndications),
                                    std::pair(u"BootOptionSupport", variables.bootOptions)}) {
    // An empty value means that the firmware has no such variable, so nothing is written and the
    // driver has to create it.
    if (!value.empty()) ASSERT_EQ(efi::WriteVariable(Global(name), variables.attributes, value), EFI_SUCCESS);
  }
  PutLoaders({kLoadOptionActive});
  machine.PowerOn();
  // Compared with >= because the status may already have moved on by the time the condition is
  // checked.
  ASSERT_TRUE(machine.RunUntil([] { return gPostStatus >= PostStatus::kBootListsBuilt; }));
  for (const auto& [name, expected] : {std::pair(u"OsIndicationsSupported", variables.osIndicationsAfter),
                                       std::pair(u"BootOptionSupport", variables.bootOptionsAfter)}) {
    uint32_t attributes = 0;
    // Whole byte strings are compared, so a variable that grew or shrank fails even when its
    // number is right.
    EXPECT_EQ(efi::ReadStored(Global(name), &attributes).value(), expected) << Narrow(name);
    EXPECT_EQ(attributes, variables.attributes) << Narrow(name);
  }
}
// The values are little-endian: the two bytes {0, 3} are 0x0300 and become {1, 3}, 0x0301, still
// in two bytes. Missing variables are created with eight and four bytes.
INSTANTIATE_TEST_SUITE_P(
    Stored, FirmwareSupport,
    testing::Values(
        SupportVariables{"OfOtherSizes", MakeBytes({0x40, 0, 0, 0}), MakeBytes({0, 3}),
                         MakeBytes({0x41, 0, 0, 0}), MakeBytes({1, 3})},
        SupportVariables{"Missing", {}, {}, MakeBytes({1, 0, 0, 0, 0, 0, 0, 0}), MakeBytes({1, 0, 0, 0})},
        SupportVariables{"NonVolatile", MakeBytes({0x40, 0, 0, 0, 0, 0, 0, 0}), MakeBytes({0, 0, 0, 0}),
                         MakeBytes({0x41, 0, 0, 0, 0, 0, 0, 0}), MakeBytes({1, 0, 0, 0}), efi::kNvBsRt}),
    [](const testing::TestParamInfo<SupportVariables>& info) { return info.param.name; });

// As where the firmware keeps its support variables write-protected: they already say what we would add.
TEST_F(BootFlowTest, SupportThatIsAnnouncedAlreadyIsNotWrittenAgain) {
  machine.InstallBoard();
  ASSERT_EQ(efi::WriteValue(Global(u"OsIndicationsSupported"), efi::kBsRt, uint64_t{0x41}), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(Global(u"BootOptionSupport"), efi::kBsRt, uint32_t{0x301}), EFI_SUCCESS);
  PutVariable(Global(u"OsIndications"), BytesOf(uint64_t{0x1}));
  // Set only after the two support variables are written, as it would refuse those writes too.
  // "OsIndications" matches neither ending, so the request in it can still be cleared.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name.ends_with(u"Supported") || variable.name.ends_with(u"Support") ? EFI_WRITE_PROTECTED
                                                                                        : EFI_SUCCESS;
  });
  PutLoaders({kLoadOptionActive});
  machine.PowerOn();
  EXPECT_TRUE(machine.RunUntil([] { return gSetupRunning; }, efi::Seconds(1)));
  EXPECT_THAT(started, IsEmpty());
  EXPECT_EQ(efi::ReadStoredValue<uint64_t>(Global(u"OsIndications")).value(), 0u);
}

TEST_F(BootFlowTest, EachFlowGivesItsVerdicts) {
  LoadOptions();
  // `processed` is what ProcessBootFlow returns and `finished` what FinishBootFlow returns
  // afterwards for the same flow; `entersSetup` is checked between the two.
  const struct {
    BootFlow flow;
    Status processed;
    bool entersSetup;
    Status finished;
  } cases[] = {
      {BootFlow::kNormal, EFI_SUCCESS, false, EFI_UNSUPPORTED},
      {BootFlow::kError, EFI_UNSUPPORTED, false, EFI_NOT_STARTED},
      {BootFlow::kFlashUpdate, EFI_SUCCESS, true, EFI_NOT_STARTED},
      {BootFlow::kRetryForever, EFI_NOT_STARTED, false, EFI_NOT_STARTED},
      {BootFlow::kHotKeyOption, EFI_NOT_FOUND, false, EFI_UNSUPPORTED},
      {BootFlow{0x1234}, EFI_SUCCESS, false, EFI_SUCCESS},
  };
  for (const auto& [flow, processed, entersSetup, finished] : cases) {
    SCOPED_TRACE(static_cast<int>(flow));
    // The cases share one machine, and kFlashUpdate sets this flag, which would otherwise still be
    // set for the flows after it.
    gEnterSetup = false;
    ASSERT_EQ(WriteBootFlowVariable(flow), EFI_SUCCESS);
    EXPECT_EQ(ProcessBootFlow(), processed);
    EXPECT_EQ(gEnterSetup, entersSetup);
    EXPECT_EQ(FinishBootFlow(), finished);
  }

  // The last flow of the table gives EFI_SUCCESS, so EFI_UNSUPPORTED here has to come from this
  // second variable.
  PutVariable({u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid}, BytesOf(BootFlow::kError));
  EXPECT_EQ(ProcessBootFlow(), EFI_UNSUPPORTED);
}

TEST_F(BootFlowTest, AnExhaustedFastBootTriesTheDefaultFileOfEveryVolume) {
  LoadOptions();
  // This drive has no default file, so the search has to go on to the next one.
  sim::AddDrive();
  sim::AddDrive().PutFile(kRemovableMediaFile, sim::MakeImage("default", [this](efi::Handle) {
                            started.push_back(0);
                            return EFI_SUCCESS;
                          }));
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kFastBoot), EFI_SUCCESS);
  // The loader returns EFI_SUCCESS, but a loader that comes back has not booted a system, and the
  // flow still ends as unsupported.
  EXPECT_EQ(Launch(FinishBootFlow), EFI_UNSUPPORTED);
  EXPECT_THAT(started, ElementsAre(0));
}

}  // namespace
}  // namespace zentor
