// The hook handlers for Secure Boot, the TPM, the CSM and the platform's listeners.
#include "base/byte_writer.h"
#include "efi/handles.h"
#include "engine/events.h"
#include "engine/hooks.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "include/protocols/platform_notices.h"
#include "include/protocols/platform_security.h"
#include "include/secure_boot_keys.h"
#include "platform/board/platform_notices.h"
#include "platform/security/csm.h"
#include "platform/security/secure_boot.h"
#include "platform/security/signature_lists.h"
#include "platform/security/tpm.h"
#include "sim/drive.h"
#include "sim/hardware.h"
#include "sim/images.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using PlatformHandlers = EngineTest;

constexpr Guid kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;

Bytes List(std::string_view certificate) {
  const uint32_t size = sizeof(Guid) + certificate.size();
  return ByteWriter().Write(kX509).U32(28 + size).U32(0).U32(size).Write(Guid{}).Ascii(certificate).Take();
}

Bytes StoredSetup(size_t offset, size_t count) {
  return ToBytes(ByteSpan(Stored(variables::kBoardSetup)).subspan(offset, count));
}

TEST(SignatureLists, AnyDamageFailsTheWholeChain) {
  const Bytes chain = ByteWriter().Append(List("first")).Append(List("second")).Take();
  ASSERT_EQ(ValidateSignatureListChain(chain)->size(), 2);
  EXPECT_FALSE(ValidateSignatureListChain(ByteSpan(chain).first(chain.size() - 1)));
  const std::pair<size_t, uint32_t> damages[] = {{0, 1},  {16, 0},  {16, 0xFFFFFFFF}, {20, 1},
                                                 {24, 0}, {24, 15}, {24, 0xFFFFFFF0}};
  for (const auto& [offset, value] : damages) {
    Bytes damaged = chain;
    StoreLittleEndian(std::span(damaged).subspan(offset, sizeof value), value);
    EXPECT_FALSE(ValidateSignatureListChain(damaged)) << offset << ' ' << value;
  }
}

TEST_F(PlatformHandlers, TheKeysAreComparedWithTheFactorysAndShownOnTheForms) {
  OpenSettings();
  const auto& [dbx, dbt, dbr, db, kek, pk] = kKeyVariables;
  for (const auto& key : {dbx, db, kek}) Store(key.factory, List("factory"));
  Store(dbx.current, List("other"));
  Store(db.current, ByteWriter().Append(List("other")).Append(List("factory")).bytes());
  Store(kek.current, List("factory"));
  Store(pk.current, List("Zentor test certificate 2: never ship this key"));
  ASSERT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(Stored(kKeyStatesVariable), MakeBytes({1, 0, 0, 3, 2, 4}));
  EXPECT_EQ(GetControlNumber(Control(u"Platform Key")), 4);

  Store(dbt.current, MakeBytes({1, 2, 3}));
  EXPECT_EQ(RefreshSecureBootState(), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(Stored(kKeyStatesVariable), MakeBytes({1, 0, 0, 3, 2, 4}));
}

// The states are replaced, and a write that fails once or for good must not leave them missing.
TEST_F(PlatformHandlers, AKeyStateWriteRefusedOnceIsMadeAgain) {
  OpenSettings();
  Store(kKeyVariables[3].current, List("other"));
  static int refusals = 1;
  sim::OnVariableChange([](const efi::VariableName& variable, bool deletion) {
    const bool states =
        variable.name == kKeyStatesVariable.name && variable.vendor == kKeyStatesVariable.vendor;
    return states && !deletion && refusals-- > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EXPECT_EQ(RefreshSecureBootState(), EFI_SUCCESS);
  EXPECT_EQ(Stored(kKeyStatesVariable), MakeBytes({0, 0, 0, 1, 0, 0}));

  // Left by the operating system, which could have set any states there.
  Store(kKeyStatesVariable, MakeBytes({4, 4, 4, 4, 4, 4}), efi::kNvBsRt);
  EXPECT_EQ(RefreshSecureBootState(), EFI_SUCCESS);
  EXPECT_EQ(Stored(kKeyStatesVariable), MakeBytes({0, 0, 0, 1, 0, 0}));

  // A store that refuses every write keeps the states it has.
  Store(kKeyVariables[0].current, List("other"));
  refusals = 1000;
  EXPECT_EQ(RefreshSecureBootState(), EFI_DEVICE_ERROR);
  sim::OnVariableChange(nullptr);
  EXPECT_EQ(Stored(kKeyStatesVariable), MakeBytes({0, 0, 0, 1, 0, 0}));
}

TEST_F(PlatformHandlers, SecureBootTurnsAnAutomaticCsmOffOnAVisitsFirstSave) {
  OpenSettings();
  RegisterCsmSettingsHandler();
  ASSERT_EQ(SetControlNumber(Control(u"Secure Boot Control"), 1), EFI_SUCCESS);
  ASSERT_EQ(SetQuestionNumber(kBoardSetupVariable, 440, 5, 0x0101010101), EFI_SUCCESS);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(434, 2), MakeBytes({0, 2}));
  EXPECT_EQ(StoredSetup(440, 5), MakeBytes({0, 5, 5, 2, 5}));

  Store({u"ForceCsmEnable", variables::kBoardGuid}, MakeBytes({0}));
  Store(variables::kDefaultBootOrder, MakeBytes({1, 0}));
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(435, 1), MakeBytes({2}));
  RegisterCsmSettingsHandler();
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(435, 1), MakeBytes({1}));
  EXPECT_EQ(Stored(variables::kDefaultBootOrder), Bytes());
  EXPECT_EQ(StoredValue<uint32_t>({u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid}), 3);
}

// A second save in the same visit, after Secure Boot was turned off again, or after a save that failed.
TEST_F(PlatformHandlers, EverySaveOfAVisitSettlesAnAutomaticCsm) {
  OpenSettings();
  RegisterCsmSettingsHandler();
  ASSERT_EQ(SetControlNumber(Control(u"Secure Boot Control"), 1), EFI_SUCCESS);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(435, 1), MakeBytes({2}));
  ASSERT_EQ(SetControlNumber(Control(u"Secure Boot Control"), 0), EFI_SUCCESS);
  Store(variables::kDefaultBootOrder, MakeBytes({1, 0}));
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(435, 1), MakeBytes({1}));
  EXPECT_EQ(Stored(variables::kDefaultBootOrder), Bytes());

  // A save that stored nothing, and its changes discarded: the CSM stays on, and so do the default orders.
  ASSERT_EQ(SetControlNumber(Control(u"Secure Boot Control"), 1), EFI_SUCCESS);
  sim::OnVariableChange([](const efi::VariableName&, bool) { return EFI_DEVICE_ERROR; });
  EXPECT_NE(SaveChangesNow(), EFI_SUCCESS);
  sim::OnVariableChange(nullptr);
  ASSERT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  Store(variables::kDefaultBootOrder, MakeBytes({1, 0}));
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredSetup(435, 1), MakeBytes({1}));
  EXPECT_EQ(Stored(variables::kDefaultBootOrder), MakeBytes({1, 0}));
}

// Secure Boot on, the CSM automatic and off, and then a visit whose Secure Boot switch cannot be read.
TEST_F(PlatformHandlers, ASecureBootSwitchThatCannotBeReadLeavesTheCsmAsStored) {
  for (const bool forced : {false, true}) {
    OpenSettings();
    ASSERT_EQ(SetControlNumber(Control(u"Secure Boot Control"), 1), EFI_SUCCESS);
    ASSERT_EQ(SetQuestionNumber(kBoardSetupVariable, 435, 1, 2), EFI_SUCCESS);
    ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
    Store(variables::kDefaultBootOrder, MakeBytes({1, 0}));
    if (forced) Store({u"ForceCsmEnable", variables::kBoardGuid}, MakeBytes({0}));
    sim::FailVariableReads([](const efi::VariableName& variable) {
      const efi::VariableName& failing = variables::kSecureBootSetup;
      return variable.name == failing.name && variable.vendor == failing.vendor ? EFI_DEVICE_ERROR
                                                                                : EFI_SUCCESS;
    });
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);

    RegisterCsmSettingsHandler();
    ASSERT_EQ(SetControlNumber(Control(u"Boot Device Control"), 2), EFI_SUCCESS);
    ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
    sim::FailVariableReads(nullptr);
    // A forced CSM is on whatever Secure Boot says.
    EXPECT_EQ(StoredSetup(434, 2), MakeBytes({0, uint8_t(forced ? 1 : 2)})) << forced;
    EXPECT_EQ(Stored(variables::kDefaultBootOrder).empty(), forced) << forced;
    IgnoreError(efi::DeleteVariable({u"ForceCsmEnable", variables::kBoardGuid}));
  }
}

// "Setup" belongs to the board's forms, which may not have made it, or made it shorter.
TEST_F(PlatformHandlers, AShortOrMissingSetupIsLeftAlone) {
  static TpmStateProtocol tpm{};
  ASSERT_EQ(efi::Install(tpm), EFI_SUCCESS);
  OpenSettings();
  ASSERT_EQ(efi::DeleteVariable(variables::kBoardSetup), EFI_SUCCESS);
  for (const size_t size : {0, 30, 440}) {
    Bytes setup(size, std::byte{1});
    if (size > 434) setup[434] = std::byte{0};  // an automatic CSM, whose launch bytes are missing
    gValueCache[kBoardSetupVariable] = setup;
    RegisterCsmSettingsHandler();
    SignalProtocolEvent(kBeforeSaveMilestone);
    if (size <= 40) RefreshTpmSettings();
    EXPECT_EQ(gValueCache[kBoardSetupVariable], setup) << size;
  }
  CopyTablesToLegacyRegion();
  ClearLegacyRegion();
}

TEST_F(PlatformHandlers, LoadingDefaultsPutsTheTpmsStateBack) {
  static TpmStateProtocol tpm = {.supportedBanks = 0x16};
  tpm.state[19] = 0xAB;
  ASSERT_EQ(efi::Install(tpm), EFI_SUCCESS);
  Store({u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid}, MakeBytes({0x13}));
  OpenSettings();
  RunLoadDefaultsHook(gStdDefaultsCache);
  const ByteSpan setup = gValueCache[kBoardSetupVariable];
  EXPECT_EQ(ToBytes(setup.subspan(18, 3)), MakeBytes({1, 0, 0xAB}));
  EXPECT_EQ(ToBytes(setup.subspan(28, 10)), MakeBytes({1, 2, 0, 0, 16, 0, 2, 4, 0, 1}));
}

TEST_F(PlatformHandlers, TheRootPointerIsCopiedForAnEfiBootAndClearedForALegacyOne) {
  static std::vector<size_t> copied;
  static LegacyRegionProtocol region = {.Copy = [](const void*, size_t, size_t size, LegacyRegionCopy* copy)
                                                    EFIAPI {
                                                      *copy = {0xF0000 + 0x100 * copied.size(), size};
                                                      copied.push_back(size);
                                                      return EFI_SUCCESS;
                                                    }};
  static char oldRootPointer[20];
  constexpr Guid kAcpi1 = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
  ASSERT_EQ(efi::Install(region), EFI_SUCCESS);
  ASSERT_EQ(gBS->InstallConfigurationTable(&kAcpi1, oldRootPointer), EFI_SUCCESS);
  machine.InstallBoard();
  CopyTablesToLegacyRegion();
  Store({u"Exitflag", LegacyRegionProtocol::kGuid}, MakeBytes({1}));
  CopyTablesToLegacyRegion();
  EXPECT_THAT(copied, ElementsAre(36, 5));

  sim::Registers& registers = sim::GetRegisters();
  const auto msrs = registers.msrs = {{0xC0010010, 1}, {0x26C, 2}, {0x26D, 3}, {0x26E, 4}, {0x26F, 5}};
  ClearLegacyRegion();
  EXPECT_EQ(registers.memory.size(), 36);
  EXPECT_EQ(registers.memory.at(0xF0000), 0);
  EXPECT_EQ(registers.msrs, msrs);

  // A CSM state that cannot be read keeps nothing there for the legacy system.
  registers.memory.clear();
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == variables::kBoardSetup.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  ClearLegacyRegion();
  EXPECT_EQ(registers.memory.size(), 36);
}

TEST_F(PlatformHandlers, TheOsBootManagerStartsOnlyFromAFixedDiskAndOnlyOnceLoaded) {
  static std::vector<std::string> started;
  const auto addDrive = [](sim::Bus bus, const std::string& name, Status load) {
    const auto entry = [name](efi::Handle) { return started.push_back(name), EFI_SUCCESS; };
    sim::AddDrive({.bus = bus})
        .PutFile(u"EFI\\System\\Boot\\bootmgfw.efi", sim::MakeImage(name, entry, load));
  };
  addDrive(sim::Bus::kUsb, "removable", EFI_SUCCESS);
  addDrive(sim::Bus::kSata, "refused", EFI_SECURITY_VIOLATION);
  addDrive(sim::Bus::kSata, "fixed", EFI_SUCCESS);
  static SetupNoticeProtocol platform = {
      .MayStartOsBootManager = []() EFIAPI -> efi::Boolean { return true; },
      .GetOsBootManagerRequest =
          [](OsBootManagerRequest* request) EFIAPI {
            *request = {1, u"System"};
          }};
  ASSERT_EQ(efi::Install(platform), EFI_SUCCESS);
  machine.LoadDriver();
  LaunchOsBootManager();
  EXPECT_THAT(started, ElementsAre("fixed"));
}

}  // namespace
}  // namespace zentor
