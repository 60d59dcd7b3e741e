#include "include/passwords.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "engine/engine_service.h"
#include "engine/ifr/forms_package.h"
#include "engine/password_digest.h"
#include "engine/post_state.h"
#include "sim/platform.h"
#include "sim/text_screen.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

constexpr efi::VariableName kCheckUserPassword{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

std::string Hex(ByteSpan bytes) {
  std::string text;
  for (std::byte value : bytes) text += Format("%02x", value);
  return text;
}

// The vector is that of RFC 7914, section 11.
TEST(StoredPasswords, AreStandardPbkdf2AndIgnoreCase) {
  const Machine machine;
  Bytes key(40);
  DeriveKey(ByteWriter().Ascii("Password").bytes(), ByteWriter().Ascii("NaCl").bytes(), 80'000, key);
  EXPECT_EQ(Hex(key), "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a122583354");

  EXPECT_EQ(EncodePasswordCopy(u"abc", 40), EncodePasswordCopy(u"ABC", 40));
  EXPECT_NE(EncodePasswordCopy(u"abc", 40), EncodePasswordCopy(u"abd", 40));
  EXPECT_EQ(EncodePasswordCopy(u"", 40), Bytes(40));
}

class Passwords : public EngineTest {
 protected:
  Passwords() { AddBootDrive("A"); }

  static void DemandAtEveryStart() { Store(kCheckUserPassword, MakeBytes({1}), efi::kNvBs); }
  void Answer(std::u16string_view text) {
    ASSERT_TRUE(ConsoleShows("Enter Password"));
    machine.Type(text);
    machine.Press(sim::kEnter);
  }
  bool Boots() {
    return machine.RunUntil([] { return !LoadersStarted().empty(); });
  }
};

struct Attempt {
  std::u16string_view user, admin, typed;
  AccessLevel level;
};
class BootPassword : public Passwords, public testing::WithParamInterface<Attempt> {};

TEST_P(BootPassword, GivesItsLevel) {
  const auto& [user, admin, typed, level] = GetParam();
  StoreEngineSetup(user, admin);
  DemandAtEveryStart();
  machine.PowerOn();
  Answer(typed);
  EXPECT_EQ(gAccessLevel, level);
  EXPECT_EQ(StoredValue<uint8_t>(variables::kSystemAccess), level == ACCESS_LEVEL_USER);
  machine.Press(ScanCode::kDelete);
  EXPECT_EQ(gSetupRunning, level == ACCESS_LEVEL_ADMIN);
  EXPECT_EQ(LoadersStarted().empty(), level == ACCESS_LEVEL_ADMIN);
}
INSTANTIATE_TEST_SUITE_P(Cases, BootPassword,
                         testing::Values(Attempt{u"user", u"", u"USER", ACCESS_LEVEL_ADMIN},
                                         Attempt{u"user", u"admin", u"userx\b", ACCESS_LEVEL_USER},
                                         Attempt{u"user", u"admin", u"Admin", ACCESS_LEVEL_ADMIN},
                                         Attempt{u"same", u"same", u"same", ACCESS_LEVEL_ADMIN},
                                         Attempt{u"12345678901234567890", u"", u"123456789012345678901",
                                                 ACCESS_LEVEL_ADMIN}));

TEST_F(Passwords, NothingIsAskedAtPostUnlessDemanded) {
  StoreEngineSetup(u"user", u"admin");
  machine.PowerOn();
  EXPECT_TRUE(Boots());
}

TEST_F(Passwords, WithoutAStatusRecordTheCheckIsDemandedAndAPlainFieldOfAnOddSizeStillCounts) {
  Store(variables::kEngineSetup, ByteWriter().Utf16(u"ABC").Zeros(76).bytes(), efi::kNvBs);
  machine.InstallBoard();
  const efi::Handle status = efi::HandlesWith<PlatformStatusProtocol>()[0];
  ASSERT_EQ(efi::Uninstall(status, *efi::Open<PlatformStatusProtocol>(status)), EFI_SUCCESS);
  machine.PowerOn();
  Answer(u"abc");
  EXPECT_TRUE(Boots());
}

TEST_F(Passwords, EscCostsNoTryAndThreeFailuresHaltTheMachine) {
  StoreEngineSetup(u"user", u"");
  DemandAtEveryStart();
  const int& ended = WatchMilestone("B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid);
  machine.PowerOn();
  machine.Type(u"use");
  EXPECT_TRUE(ConsoleShows("***"));
  machine.Press(ScanCode::kEscape);
  for (const auto* wrong : {u"r", u"", u"users"}) {
    EXPECT_EQ(ended, 0);
    Answer(wrong);
    EXPECT_TRUE(ConsoleShows("Invalid Password"));
    machine.Press(sim::kEnter);
  }
  EXPECT_TRUE(sim::GetPlatform().HasReported(0x03051001));
  Answer(u"user");
  EXPECT_FALSE(Boots());
  EXPECT_TRUE(ConsoleShows("Invalid Password"));
  EXPECT_EQ(ended, 1);
}

TEST_F(Passwords, AProviderIsTrustedWithTheWholeCheck) {
  static UiProviderProtocol provider = {
      .Initialize = [](efi::Handle, efi::SystemTable*) EFIAPI { return EFI_SUCCESS; },
      .SetData = [](UiProviderData, uint64_t, void*, void*) EFIAPI { return EFI_SUCCESS; },
      .CheckPassword = [](PasswordCheckMode mode, uint64_t* tries, uint64_t*)
                           EFIAPI -> uint32_t { return mode == PasswordCheckMode::kBoot && *tries == 3; }};
  ASSERT_EQ(efi::Install(provider), EFI_SUCCESS);
  StoreEngineSetup(u"user", u"admin");
  DemandAtEveryStart();
  machine.PowerOn();
  EXPECT_TRUE(Boots());
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL_USER);
  EXPECT_EQ(Stored(variables::kSystemAccess), Bytes());
}

template <ScanCode kKey>
void ByKey(Machine& machine) {
  machine.PowerOn();
  machine.Press(kKey);
}

void ByOsIndications(Machine& machine) {
  Store({u"OsIndications", efi::kGlobalVariableGuid}, BytesOf(uint64_t{1}));
  machine.PowerOn();
}

void ByBootFlow(Machine& machine) {
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kFirmwareUi), EFI_SUCCESS);
  machine.PowerOn();
}

void ByUpdateRequest(Machine& machine) {
  Store(variables::kEnterFlashUtility, MakeBytes({1}));
  machine.PowerOn();
}

void BySendForm(Machine& machine) {
  machine.LoadDriver();
  machine.Start([] {
    const std::vector<efi::HiiHandle> handles = ListPackageListHandles();
    auto* browser = efi::Locate<efi::FormBrowser2>();
    IgnoreError(browser->SendForm(browser, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr));
  });
}

void ByFailingToBoot(Machine& machine) { machine.PowerOn(); }

class WayIntoSetup : public Passwords, public testing::WithParamInterface<void (*)(Machine&)> {};

TEST_P(WayIntoSetup, AsksForTheAdministratorPasswordFirst) {
  StoreEngineSetup(u"", u"admin");
  GetParam()(machine);
  ASSERT_TRUE(ConsoleShows("Enter Password"));
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL_NONE);
  Answer(u"admin");
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL_ADMIN);
  EXPECT_TRUE(gSetupRunning);
}
INSTANTIATE_TEST_SUITE_P(Ways, WayIntoSetup,
                         testing::Values(ByKey<ScanCode::kDelete>, ByKey<ScanCode::kF2>, ByKey<ScanCode::kF8>,
                                         ByOsIndications, ByBootFlow, ByUpdateRequest, BySendForm,
                                         ByFailingToBoot));

}  // namespace
}  // namespace zentor
