#include "engine/post_flow.h"

#include <cstddef>

#include "base/text.h"
#include "board/board.h"
#include "efi/handles.h"
#include "engine/console.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "include/boot_manager.h"
#include "include/passwords.h"
#include "include/protocols/board_status.h"
#include "include/protocols/engine_service.h"
#include "include/protocols/ui_provider.h"
#include "sim/clock.h"
#include "sim/hardware.h"
#include "sim/keyboard.h"
#include "sim/text_screen.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::ElementsAre;

constexpr efi::VariableName kBootNext{u"BootNext", efi::kGlobalVariableGuid};

class PostFlow : public EngineTest {
 protected:
  PostFlow() {
    for (const char* name : {"A", "B", "C"}) AddBootDrive(name);
  }

  static void SetTimeout(uint16_t seconds) { Store(variables::kBootTimeout, BytesOf(seconds)); }
  static void SetFlow(BootFlow flow) { ASSERT_EQ(WriteBootFlowVariable(flow), EFI_SUCCESS); }
  bool SetupOpens() {
    return machine.RunUntil([] { return gSetupRunning; });
  }

  Status HandshakeResult() {
    machine.LoadDriver();
    Status result = EFI_TIMEOUT;
    EXPECT_TRUE(machine.Call([&] { result = board::HandOverToSetup(); }));
    return result;
  }
};

TEST_F(PostFlow, TheFirstBootMakesItsVariablesWaitsTenSecondsAndTriesBootNextFirst) {
  Store(kBootNext, BytesOf(uint16_t{3}));
  machine.PowerOn();
  const uint64_t start = sim::Now();
  ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  EXPECT_NEAR(sim::Now() - start, efi::Seconds(10), efi::Milliseconds(500));

  ASSERT_TRUE(SetupOpens()) << "nothing booted";
  EXPECT_THAT(std::span(LoadersStarted()).first(4), ElementsAre("C", "A", "B", "C"));
  EXPECT_EQ(Stored(kBootNext), Bytes());
  EXPECT_EQ(efi::ReadStoredValue<uint16_t>(variables::kBootTimeout).value(), 10);
  uint32_t attributes = 0;
  EXPECT_EQ(efi::ReadStored(variables::kEngineSetup, &attributes).value().size(), sizeof(EngineSetupData));
  EXPECT_EQ(attributes, efi::kNvBs);
}

TEST_F(PostFlow, NoTimeoutBootsAtOnceAndAMalformedBootNextIsLeftAlone) {
  SetTimeout(0);
  Store(kBootNext, BytesOf(uint32_t{3}));
  machine.PowerOn();
  ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }, efi::Seconds(1)));
  EXPECT_EQ(LoadersStarted()[0], "A");
  EXPECT_EQ(Stored(kBootNext).size(), 4);
}

TEST_F(PostFlow, TheOrderIsFollowedOnlyUpToItsFirstInactiveOption) {
  SetTimeout(2);
  machine.LoadDriver();
  const efi::VariableName second{u"Boot0002", efi::kGlobalVariableGuid};
  Bytes option = Stored(second);
  ASSERT_FALSE(option.empty());
  option[0] = std::byte{0};  // the attributes
  Store(second, option);
  machine.PowerOn();
  // Building the lists moved the inactive option to the end.
  Store(variables::kBootOrder, MakeBytes({1, 0, 2, 0, 3, 0}));
  ASSERT_TRUE(SetupOpens());
  EXPECT_THAT(LoadersStarted(), testing::AllOf(testing::Contains("A"), testing::Each("A")));
}

class SetupKey : public PostFlow, public testing::WithParamInterface<sim::Key> {};

TEST_P(SetupKey, EndsAnEndlessTimeout) {
  SetTimeout(0xFFFF);
  machine.PowerOn();
  machine.Press(sim::Key(ScanCode::kDelete, efi::kLeftControl));
  machine.RunFor(efi::Seconds(100));
  EXPECT_FALSE(gSetupRunning);
  machine.Press(GetParam());
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(LoadersStarted(), testing::IsEmpty());
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"late"), EFI_UNSUPPORTED);
}
INSTANTIATE_TEST_SUITE_P(Keys, SetupKey,
                         testing::Values(sim::Key(ScanCode::kDelete), sim::Key(ScanCode::kF2),
                                         sim::Key(u'.')));

// A keyboard that reports no releases queues a held key's repeats and the next key in one run.
TEST_F(PostFlow, ASetupKeyQueuedBehindAnotherKeyCounts) {
  SetTimeout(0xFFFF);
  machine.PowerOn();
  for (const sim::Key key : {sim::Key(u'x'), sim::Key(u'x'), sim::Key(ScanCode::kDelete)}) sim::QueueKey(key);
  EXPECT_TRUE(SetupOpens());
}

// Once a key has chosen where the start goes, a later one changes nothing, in the same poll too.
TEST_F(PostFlow, TheFirstChoiceOfAPollStands) {
  machine.LoadDriver();
  struct Case {
    sim::Key first, second;
    bool setup;
  };
  for (const Case& keys :
       {Case{ScanCode::kDelete, ScanCode::kF8, true}, Case{ScanCode::kF8, ScanCode::kF2, false}}) {
    gEnterSetup = false;
    gBootFlowValue = BootFlow::kNormal;
    sim::QueueKey(keys.first);
    sim::QueueKey(keys.second);
    CheckPostHotKeys();
    EXPECT_EQ(gEnterSetup, keys.setup);
    EXPECT_EQ(gBootFlowValue, keys.setup ? BootFlow::kNormal : BootFlow::kBootMenu);
  }
}

TEST_F(PostFlow, OtherDriversSeeTheKeysPressedBeforeTheHandshake) {
  machine.LoadDriver();
  auto* service = efi::Locate<EngineServiceProtocol>();
  bool setup = true;
  uint32_t flow = 1;
  EXPECT_EQ(service->GetPostKeyState(&setup, &flow), EFI_NOT_READY);
  EXPECT_EQ(std::pair(setup, flow), std::pair(false, 0u));

  for (int press = 0; press < 2; ++press) {
    gBootFlowValue = BootFlow::kNormal;
    machine.Press(ScanCode::kF8);
    EXPECT_EQ(service->GetPostKeyState(&setup, &flow), EFI_SUCCESS);
    EXPECT_EQ(flow, 6);
  }
  const std::string screen = sim::ScreenText();
  ASSERT_NE(screen.find("Entering Boot Menu..."), std::string::npos);
  EXPECT_EQ(screen.find("Entering Boot Menu..."), screen.rfind("Entering Boot Menu..."));

  gBootFlowValue = BootFlow::kNormal;
  service->ClosePostTimer();
  service->ClosePostTimer();
  machine.Press(ScanCode::kDelete);
  EXPECT_FALSE(gEnterSetup) << "nobody polls any more";
  EXPECT_EQ(service->GetPostKeyState(&setup, &flow), EFI_SUCCESS);
  EXPECT_TRUE(setup);
}

TEST_F(PostFlow, ABoardHotKeyRunsItsCallback) {
  static int runs = 0;
  gBoardHotKeyMatchers.push_back([](uint16_t, char16_t character, uint32_t) -> BootFlowCallback {
    return character == u'x' ? +[] { return ++runs, EFI_SUCCESS; } : nullptr;
  });
  machine.PowerOn();
  machine.Press(u'y');
  EXPECT_EQ(runs, 0);
  machine.Press(u'x');
  EXPECT_EQ(runs, 1);
}

TEST_F(PostFlow, TabLeavesTheLogo) {
  StoreEngineSetup(u"", u"", 1);
  machine.LoadDriver();
  EXPECT_EQ(gPostManager.GetPostStatus(), 2);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Memory tested"), EFI_SUCCESS);
  EXPECT_THAT(sim::ScreenText(), testing::Not(testing::HasSubstr("Memory tested")));
  machine.Press(sim::kTab);
  EXPECT_TRUE(ConsoleShows("Memory tested"));
  EXPECT_EQ(gPostManager.SwitchToPostScreen(), EFI_UNSUPPORTED);
}

TEST_F(PostFlow, ASettingsVariableTooShortToHoldTheDisplayModeShowsTheTextScreen) {
  Store(variables::kEngineSetup, Bytes(offsetof(EngineSetupData, displayMode)), efi::kNvBs);
  machine.LoadDriver();
  EXPECT_NE(gPostManager.GetPostStatus(), 2);
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"Memory tested"), EFI_SUCCESS);
  EXPECT_TRUE(ConsoleShows("Memory tested"));
}

TEST_F(PostFlow, ASmallerTextModeNarrowsTheScreen) {
  sim::SetTextModes({{80, 25}}, 0);
  EXPECT_EQ(gPostManager.SetCursorPosition(99, 30), EFI_SUCCESS);
  StoreEngineSetup(u"", u"", 1);
  machine.LoadDriver();
  EXPECT_EQ(std::pair(gMaxCols, gMaxRows), std::pair(uint64_t{80}, uint64_t{25}));
  EXPECT_EQ(gPostManager.SetCursorPosition(80, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostManager.InitProgressBar(0, 0, 100, 10, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(gPostManager.AdvanceProgressBar(), EFI_UNSUPPORTED);
}

TEST_F(PostFlow, ANestedHandshakeRunsSetupUnlessTheUserLevelForbidsIt) {
  machine.PowerOn();
  gAccessLevel = ACCESS_LEVEL_USER;
  Status result = EFI_SUCCESS;
  ASSERT_TRUE(machine.Call([&] { result = PostMgrHandshake(); }));
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  gAccessLevel = ACCESS_LEVEL_NONE;
  machine.Start([] { IgnoreError(PostMgrHandshake()); });
  EXPECT_TRUE(gSetupRunning);
}

TEST_F(PostFlow, AFastBootTriesOneOptionAndHandsBack) {
  SetFlow(BootFlow::kFastBoot);
  EXPECT_EQ(HandshakeResult(), EFI_UNSUPPORTED);
  EXPECT_THAT(LoadersStarted(), ElementsAre("A"));
  EXPECT_EQ(ReadBootFlowVariable().value(), BootFlow::kNormal);
}

TEST_F(PostFlow, AKeyThatWaitsInTheControllerGetsASecondToEndAFastBoot) {
  SetFlow(BootFlow::kFastBoot);
  sim::GetRegisters().ports[0x64] = 0x15;
  machine.LoadDriver();
  Status result = EFI_TIMEOUT;
  machine.Start([&] { result = board::HandOverToSetup(); });
  machine.Press(ScanCode::kDelete);
  ASSERT_TRUE(machine.RunUntil([&] { return result != EFI_TIMEOUT; }));
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  EXPECT_THAT(LoadersStarted(), testing::IsEmpty());
  EXPECT_THAT(sim::GetRegisters().portWrites, testing::Contains(sim::Registers::PortWrite{0x80, 0x15}));
}

TEST_F(PostFlow, AFastBootLeavesBootNextToTheFullPost) {
  SetFlow(BootFlow::kFastBoot);
  Store(kBootNext, BytesOf(uint16_t{3}));
  EXPECT_EQ(HandshakeResult(), EFI_UNSUPPORTED);
  EXPECT_THAT(LoadersStarted(), testing::IsEmpty());
  EXPECT_EQ(efi::ReadStoredValue<uint16_t>(kBootNext).value(), 3);
}

TEST_F(PostFlow, AFastBootDoesNotGetPastAUserPassword) {
  SetFlow(BootFlow::kFastBoot);
  StoreEngineSetup(u"abc", u"");
  EXPECT_EQ(HandshakeResult(), EFI_UNSUPPORTED);
  EXPECT_THAT(LoadersStarted(), testing::IsEmpty());
}

TEST_F(PostFlow, AFailedBootLetsTheBoardAskForSetup) {
  static BoardFailureStateProtocol state = {.Notify = [](BoardFailureStateProtocol* self)
                                                          EFIAPI { self->settingsLost = 1; }};
  static BoardFailurePromptProtocol prompt = {
      .Prepare = [](BoardFailureStateProtocol*) EFIAPI { return EFI_SUCCESS; },
      .Prompt = [](uint8_t*) EFIAPI { return BoardFailurePromptProtocol::kEnterSetup; }};
  ASSERT_EQ(efi::Install(state), EFI_SUCCESS);
  ASSERT_EQ(efi::Install(prompt), EFI_SUCCESS);
  const efi::VariableName cmos{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};
  Store(cmos, MakeBytes({7, 1}));
  machine.PowerOn();
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(LoadersStarted(), testing::IsEmpty());
  EXPECT_EQ(Stored(cmos), MakeBytes({7, 0}));
}

TEST_F(PostFlow, AProviderInstalledLaterTakesOverTheBoxes) {
  static std::u16string shown;
  static std::vector<uint32_t> data;
  static UiProviderProtocol provider = {
      .ShowMessageBox = [](const char16_t*, const char16_t* message, const char16_t*, uint16_t, MsgBoxType,
                           const uint16_t*, uint16_t, const BoxHotKey*, uint16_t, uint8_t*, BoxHotKey*)
                            EFIAPI { return shown = message, EFI_TIMEOUT; },
      .Initialize = [](efi::Handle, efi::SystemTable*) EFIAPI { return EFI_SUCCESS; },
      .SetData = [](UiProviderData id, uint64_t, void*, void*)
                     EFIAPI { return data.push_back(static_cast<uint32_t>(id)), EFI_SUCCESS; }};
  machine.LoadDriver();
  ASSERT_EQ(efi::Install(provider), EFI_SUCCESS);
  EXPECT_EQ(gPostManager.ShowMessageBox(u"", u"Hello", nullptr, 0, MsgBoxType::kOk, nullptr, 0, nullptr, 0,
                                        nullptr, nullptr),
            EFI_TIMEOUT);
  EXPECT_EQ(shown, u"Hello");
  EXPECT_THAT(data, ElementsAre(0, 3, 4, 5, 6, 7, 8, 9, 12, 13));
}

using NothingToBoot = EngineTest;

TEST_F(NothingToBoot, TheRetryFlowSaysSoAndWaitsForAKey) {
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kRetryForever), EFI_SUCCESS);
  machine.PowerOn();
  ASSERT_TRUE(ConsoleShows("No option to boot to."));
  machine.Press(u'x');
  EXPECT_FALSE(gSetupRunning);
  machine.Press(ScanCode::kDelete);
  EXPECT_TRUE(gSetupRunning);
}

}  // namespace
}  // namespace zentor
