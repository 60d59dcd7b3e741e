// The value cache, the defaults, and saving and discarding.
#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/defaults.h"
#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "engine/special_controls.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/languages.h"
#include "include/passwords.h"
#include "sim/drive.h"
#include "sim/images.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

using testing::ElementsAre;

constexpr efi::VariableName kStdDefaults{u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid};
constexpr char16_t kAddress[] = u"SMBus Address";  // A numeric whose default is 0x1F.

class Values : public EngineTest {
 protected:
  static uint8_t StoredByte(const ControlRecord& control) {
    return ByteReader(Stored(variables::kBoardSetup)).Seek(GetQuestionVarOffset(control)).U8();
  }
  static std::string StoredLanguage() { return ByteReader(Stored(variables::kLanguage)).Asciiz(); }
  static void Set(VariableIndex index, size_t offset, uint16_t value) {
    ASSERT_EQ(SetQuestionNumber(index, offset, sizeof value, value), EFI_SUCCESS);
  }
};

TEST_F(Values, ReadsPastAnEntryGiveZerosAndWritesGrowIt) {
  Store(variables::kBootTimeout, MakeBytes({1, 2, 3, 4, 5, 6, 7, 8}));
  OpenSettings();
  EXPECT_EQ(GetQuestionNumber(kBootTimeoutVariable, 6, 4), 0x0807);
  EXPECT_EQ(GetQuestionNumber(kBootTimeoutVariable, 8, 4), 0);
  Set(kBootTimeoutVariable, 10, 0xBBAA);
  EXPECT_EQ(gValueCache[kBootTimeoutVariable], MakeBytes({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0xAA, 0xBB}));
  EXPECT_EQ(GetQuestionNumber(kUserDefaultsVariable, 0, 1), std::nullopt);
  EXPECT_EQ(SetQuestionNumber(gVariableList.size(), 0, 1, 0), EFI_INVALID_PARAMETER);
}

TEST_F(Values, BookkeepingIsNoChange) {
  OpenSettings();
  for (const auto& [index, counts] :
       {std::pair{9, false}, {15, false}, {30, false}, {16, true}, {21, true}, {0, true}}) {
    gValuesChanged = false;
    Set(index, 0, 1);
    EXPECT_EQ(gValuesChanged, counts) << index;
  }
}

TEST_F(Values, TheLanguageIsStoredAtOnceAndDiscardedBackToTheLastSave) {
  OpenSettings();
  EXPECT_EQ(SetQuestionNumber(kLanguageVariable, 0, 2, gLanguageList.size()), EFI_INVALID_PARAMETER);
  EXPECT_FALSE(gValuesChanged);
  Set(kLanguageVariable, 0, 3);
  EXPECT_EQ(Stored(variables::kLanguage), ByteWriter().Asciiz("chs").Take());
  EXPECT_EQ(GetQuestionNumber(kLanguageVariable, 0, 2), 3);
  EXPECT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(StoredLanguage(), "en-US");

  Set(kLanguageVariable, 0, 1);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  Set(kLanguageVariable, 0, 2);
  EXPECT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(StoredLanguage(), "fr-FR");

  Set(kLanguageVariable, 0, 3);
  ASSERT_EQ(SaveVariable(kLanguageVariable), EFI_SUCCESS);  // as when a driver submits the page
  EXPECT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(StoredLanguage(), "chs");
}

// A store that took a write holds what was written, also when it cannot be read back: the discard shows,
// and a save keeps, the language that it put back, though the language could not be read after it.
TEST_F(Values, AWriteThatCannotBeReadBackLeavesTheCacheWithWhatWasWritten) {
  OpenSettings();
  const auto entryLanguage = GetQuestionNumber(kLanguageVariable, 0, 2);
  Set(kLanguageVariable, 0, 3);
  static bool written = false;
  static bool failed = false;
  const auto isLanguage = [](const efi::VariableName& variable) {
    return variable.name == variables::kLanguage.name;
  };
  sim::OnVariableWrite([isLanguage](const efi::VariableName& variable) {
    written = written || isLanguage(variable);
    return EFI_SUCCESS;
  });
  sim::FailVariableReads([isLanguage](const efi::VariableName& variable) {
    if (!written || !isLanguage(variable)) return EFI_SUCCESS;
    failed = true;
    return EFI_DEVICE_ERROR;
  });
  EXPECT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  sim::FailVariableReads(nullptr);
  sim::OnVariableWrite(nullptr);
  ASSERT_TRUE(failed);
  EXPECT_EQ(StoredLanguage(), "en-US");
  EXPECT_EQ(GetQuestionNumber(kLanguageVariable, 0, 2), entryLanguage);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredLanguage(), "en-US");
}

TEST_F(Values, NvramChangesOnlyWithASave) {
  OpenSettings();
  const ControlRecord& address = Control(kAddress);
  ASSERT_EQ(SetControlNumber(address, 0x20), EFI_SUCCESS);
  gResetRequired = true;
  EXPECT_EQ(LoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(GetControlNumber(address), 0x1F);
  EXPECT_FALSE(gResetRequired);

  ASSERT_EQ(SetControlNumber(address, 0x20), EFI_SUCCESS);
  EXPECT_EQ(StoredByte(address), 0x1F);
  gResetRequired = true;
  EXPECT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredByte(address), 0x20);
  EXPECT_FALSE(gValuesChanged);
  EXPECT_EQ(GetQuestionNumber(*FindVariableByVarStoreId(kResetPendingVarStoreId), 0, 2), 1);
}

TEST_F(Values, ARefusedWriteFailsTheSaveButNotTheOtherWrites) {
  OpenSettings();
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Setup" ? EFI_WRITE_PROTECTED : EFI_SUCCESS;
  });
  EXPECT_EQ(SaveChangesNow(), EFI_SUCCESS) << "an unchanged read-only variable loses nothing";

  ASSERT_EQ(SetControlNumber(Control(kAddress), 0x20), EFI_SUCCESS);
  Set(kBootTimeoutVariable, 0, 7);
  EXPECT_EQ(SaveChangesNow(), EFI_WRITE_PROTECTED);
  EXPECT_EQ(StoredValue<uint16_t>(variables::kBootTimeout), 7);
  EXPECT_EQ(GetControlNumber(Control(kAddress)), 0x20);
  EXPECT_TRUE(gValuesChanged);
}

TEST_F(Values, DisabledBootOptionsStayInTheOrderWithoutTheirActiveBit) {
  for (const char* name : {"A", "B", "C"}) AddBootDrive(name);
  OpenSettings();
  Set(kBootOrderVariable, 0, gDisabledBootMarker);
  Set(kBootOrderVariable, 0, gDisabledBootMarker);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 1, 2));
  for (const auto& [name, active] : {std::pair{u"Boot0001", 0u}, {u"Boot0002", 0u}, {u"Boot0003", 1u}}) {
    EXPECT_EQ(ByteReader(Stored({name, efi::kGlobalVariableGuid})).U32() & kLoadOptionActive, active);
  }
}

// A driver's submit request goes through the same translation as a save.
TEST_F(Values, ASubmittedPageStoresTheOrderAsASaveDoes) {
  for (const char* name : {"A", "B"}) AddBootDrive(name);
  OpenSettings();
  const auto inOrder = [](const auto& control) { return control->variable == kBootOrderVariable; };
  const auto page = std::find_if(gPageList.begin(), gPageList.end(), [&](const auto& candidate) {
    return candidate->IsPresent() &&
           std::any_of(candidate->controls.begin(), candidate->controls.end(), inOrder);
  });
  ASSERT_NE(page, gPageList.end());
  Set(kBootOrderVariable, 0, gDisabledBootMarker);
  ASSERT_EQ(SubmitPageValues((*page)->number), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1));
  EXPECT_EQ(ByteReader(Stored({u"Boot0001", efi::kGlobalVariableGuid})).U32() & kLoadOptionActive, 0u);
}

TEST_F(Values, ASaveBeforeTheBootListsAreBuiltLeavesTheOrderAlone) {
  AddBootDrive("A");
  machine.LoadDriver();
  EXPECT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1));
}

ByteWriter& AppendDefault(ByteWriter& store, const efi::VariableName& variable, ByteSpan value) {
  const Bytes body = ByteWriter().Write(variable.vendor).Utf16z(variable.name).Append(value).Take();
  return store.Ascii("NVAR").U16(10 + body.size()).U32(0x84FFFFFF).Append(body);
}

TEST_F(Values, TheDefaultStoreGoesOverTheFormsDefaultsButKeepsPasswordsAndLanguage) {
  ByteWriter store;
  AppendDefault(store, variables::kBoardSetup, MakeBytes({0, 0, 0, 0, 0, 1}));  // Shorter than the variable.
  AppendDefault(store, variables::kEngineSetup, Bytes(sizeof(EngineSetupData), std::byte{2}));
  AppendDefault(store, variables::kLanguage, ByteWriter().Asciiz("de-DE").bytes());
  Store(kStdDefaults, store.bytes());
  StoreEngineSetup(u"", u"abc");
  OpenSettings();
  const Bytes passwords = ToBytes(ByteSpan(gValueCache[kEngineSetupVariable]).first(80));
  ASSERT_EQ(SetControlNumber(Control(kAddress), 0x20), EFI_SUCCESS);
  Set(kBoardSetupVariable, 4, 0x0001);

  RunLoadDefaultsHook(gStdDefaultsCache);
  EXPECT_EQ(GetQuestionNumber(kBoardSetupVariable, 4, 2), 0x0100);
  EXPECT_EQ(GetControlNumber(Control(kAddress)), 0x1F);
  EXPECT_EQ(gValueCache[kEngineSetupVariable], ByteWriter().Append(passwords).U8(2).Take());
  EXPECT_EQ(GetQuestionNumber(kLanguageVariable, 0, 2), 0);
  EXPECT_TRUE(gResetRequired);
}

TEST_F(Values, LoadingDefaultsSparesWhatIsClosedToTheUserLevel) {
  OpenSettings();
  const ControlRecord& secureBoot = Control(u"Secure Boot Control");
  ASSERT_EQ(SetControlNumber(secureBoot, 1), EFI_SUCCESS);
  for (const AccessLevel level : {ACCESS_LEVEL_USER, ACCESS_LEVEL_ADMIN}) {
    gAccessLevel = level;
    RunLoadDefaultsHook(gStdDefaultsCache);
    EXPECT_EQ(GetControlNumber(secureBoot), level == ACCESS_LEVEL_USER);
  }
}

TEST_F(Values, ADriverThatAnswersTheDefaultActionSetsItsOwnDefault) {
  machine.LoadDriver();
  TestForms forms;
  forms.ifr.Form(1, u"Form", [&] {
    for (const board::QuestionId id : {1, 2}) {
      forms.ifr.Numeric({u"Number", {}, forms.store.At(id), efi::kIfrQuestionCallback, id},
                        {.maximum = 9, .standard = 5});
    }
  });
  forms.onCallback = [](TestForms::Call& call) {
    if (call.action != efi::BrowserAction::kDefaultStandard) return EFI_SUCCESS;
    call.SetNumber(7);
    return call.question == 1 ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  forms.Open();
  RunLoadDefaultsHook(gStdDefaultsCache);
  EXPECT_EQ(GetQuestionNumber(forms.Control(u"Number").variable, 1, 2), 0x0507);
}

TEST_F(Values, UserDefaultsOutlastARestartAndAShiftOfTheIndexes) {
  InEarlierBoot([&](Machine&) {
    OpenSettings();
    ASSERT_EQ(SetControlNumber(Control(kAddress), 0x20), EFI_SUCCESS);
    ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  });
  OpenSettings();
  uint32_t attributes = 0;
  ASSERT_TRUE(StoredVariable({u"UserDefaults", variables::kEngineGuid}, &attributes));
  EXPECT_EQ(attributes, efi::kNvBs) << "they hold the passwords";
  EXPECT_EQ(GetControlNumber(Control(kAddress)), 0x1F);

  constexpr size_t kFirstRecordsIndex = 4;
  Set(kUserDefaultsVariable, kFirstRecordsIndex, 40);
  EXPECT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
  EXPECT_EQ(GetControlNumber(Control(kAddress)), 0x20);
  EXPECT_TRUE(gResetRequired);
}

TEST_F(Values, TheTextModeOperationsAskFirst) {
  OpenSettings();
  ASSERT_EQ(SetControlNumber(Control(kAddress), 0x20), EFI_SUCCESS);
  for (const auto& [key, saves] :
       {std::pair<sim::Key, bool>{efi::ScanCode::kEscape, false}, {sim::kEnter, true}}) {
    bool saved = !saves;
    machine.Start([&] { saved = SaveChangesAndExit(); });
    ASSERT_TRUE(ConsoleShows("Save configuration and reset?"));
    machine.Press(key);
    EXPECT_EQ(saved, saves);
    EXPECT_EQ(StoredByte(Control(kAddress)), saves ? 0x20 : 0x1F);
    EXPECT_EQ(gResetRequired, saves);
  }
}

TEST_F(Values, ALaunchControlTriesItsPathsInTurnAndWarnsWhenNoneStarts) {
  sim::Drive& drive = sim::AddDrive();
  OpenSettings();
  ControlRecord& shell = Control(u"Launch EFI Shell from USB");
  bool launched = true;
  machine.Start([&] { launched = ExecuteSpecialControl(shell); });
  ASSERT_TRUE(ConsoleShows("WARNING"));
  machine.Press(sim::kEnter);
  EXPECT_FALSE(launched);

  drive.PutFile(u"Shell.efi", sim::MakeImage("shell", [](efi::Handle) { return EFI_SUCCESS; }));
  ASSERT_TRUE(machine.Call([&] { launched = ExecuteSpecialControl(shell); }));
  EXPECT_TRUE(launched);
}

}  // namespace
}  // namespace zentor
