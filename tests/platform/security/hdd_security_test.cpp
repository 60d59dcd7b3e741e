#include "include/hdd_security.h"

#include <functional>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/legacy_bios.h"
#include "engine/ifr/conditions.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/passwords.h"
#include "include/protocols/ui_provider.h"
#include "include/string_lookup.h"
#include "platform/boot/launch.h"
#include "platform/security/hdd_devices.h"
#include "sim/drive.h"
#include "sim/platform.h"
#include "tests/support/drive_faults.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

constexpr uint32_t kStaysLocked = 0x03051004;

class HddSecurity : public EngineTest {
 protected:
  HddSecurity() { AddBootDrive("Swift SSD"); }

  void LockDrive() {
    InEarlierBoot([&](Machine&) {
      OpenSettings();
      ASSERT_EQ(SetHddPasswordFromControl(Control(u"Set Master Password"), u"master"), EFI_SUCCESS);
      ASSERT_EQ(SetHddPasswordFromControl(Control(u"Set User Password"), u"User"), EFI_SUCCESS);
    });
  }
  void Answer(std::string_view request, std::u16string_view text) {
    ASSERT_TRUE(ConsoleShows(request));
    machine.Type(text);
    machine.Press(sim::kEnter);
  }
  void Acknowledge(std::string_view message) { Answer(message, u""); }
  static HddSecurityDeviceRecord& Drive() { return *GetHddSecurityDevice(0); }
  static HddSecurityPageData Page() {
    return ByteReader(gValueCache[kHddSecurityVariable]).Read<HddSecurityPageData>();
  }
};

TEST_F(HddSecurity, FiveWrongPasswordsLeaveTheDriveLockedAndTheBootGoesOn) {
  LockDrive();
  machine.PowerOn();
  EXPECT_TRUE(ConsoleShows("P0:Swift SSD"));
  for (int attempt = 1; attempt <= 5; ++attempt) {
    Answer(attempt <= 3 ? "Enter User password:" : "Enter Master password:", u"wrong");
    Acknowledge(attempt < 5 ? "Invalid Password" : "Invalid Password. HDD is Locked");
  }
  EXPECT_TRUE(sim::GetPlatform().HasReported(kStaysLocked));
  ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  EXPECT_TRUE(Drive().locked);
  EXPECT_TRUE(*ReadHddStatus(Drive()) & HddSecurityProtocol::kFrozen);
}

// Also when the drive does not say whether it has a master password.
TEST_F(HddSecurity, EscLeadsToTheMasterPasswordWhichIsGoneBeforeTheOperatingSystemRuns) {
  LockDrive();
  machine.PowerOn();
  ASSERT_TRUE(ConsoleShows("Press ESC To Enter Master Password"));
  FlagReads::Fail(1);
  machine.Press(efi::ScanCode::kEscape);
  Answer("Enter Master password:", u"MASTER");
  EXPECT_TRUE(!Drive().locked && Drive().masterUnlocked);
  EXPECT_FALSE(sim::GetPlatform().HasReported(kStaysLocked));
  EXPECT_EQ(efi::HandlesWith(kHddControllerHandledGuid), efi::HandlesWith(kHddSecurityReadyGuid));
  EXPECT_EQ(efi::HandlesWith(kHddsUnlockedGuid).size(), 1);

  EXPECT_STREQ(Drive().keptPassword.text, "MASTER");
  efi::SignalEventGroup(efi::kExitBootServicesGroup);
  EXPECT_TRUE(IsAllZero(BytesOf(Drive().keptPassword)));
}

// A legacy system is started without an end of the boot services, and may read all memory. Each way to one
// leaves it the drive frozen and no kept password.
class LegacySystem : public HddSecurity {
 protected:
  void BootWith(const std::function<void()>& launch) {
    LockDrive();
    machine.PowerOn();
    Answer("Enter User password:", u"user");
    ASSERT_STREQ(Drive().keptPassword.text, "USER");
    static efi::LegacyBios bios{};
    bios.LegacyBoot = [](efi::LegacyBios*, const efi::DevicePathNode*, uint32_t, const void*) EFIAPI {
      kept = !IsAllZero(BytesOf(GetHddSecurityDevice(0)->keptPassword));
      frozen = *ReadHddStatus(*GetHddSecurityDevice(0)) & HddSecurityProtocol::kFrozen;
      return EFI_SUCCESS;
    };
    bios.GetBbsInfo = [](efi::LegacyBios*, uint16_t*, efi::HddInfo**, uint16_t*, efi::BbsEntry**)
                          EFIAPI { return EFI_NOT_FOUND; };
    ASSERT_EQ(efi::Locate<efi::LegacyBios>(), nullptr);
    ASSERT_EQ(efi::Install(bios), EFI_SUCCESS);
    ASSERT_TRUE(machine.Call(launch));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(frozen);
  }

  static inline bool kept = true;
  static inline bool frozen = false;
};

TEST_F(LegacySystem, FromALegacyOption) {
  const efi::DevicePath legacyDisk = efi::DevicePath().Append(
      efi::NodeKind::kBbs, ByteWriter().Write(BbsDeviceType::kHardDisk).U16(0).Asciiz("").bytes());
  BootWith([&] { IgnoreError(LaunchBootDevicePath(legacyDisk, {}, BootOrigin::kFile)); });
}

// What the user level boots when no option has started.
TEST_F(LegacySystem, FromTheDefaultLegacyBoot) {
  BootWith([] { IgnoreError(LaunchDefaultLegacyBoot()); });
}

TEST_F(HddSecurity, ALockedDriveThatDoesNotAnswerOnceIsStillAskedFor) {
  LockDrive();
  machine.InstallBoard();
  StatusReads::Fail(1);
  machine.PowerOn();
  Answer("Enter User password:", u"user");
  EXPECT_FALSE(Drive().locked);
}

TEST_F(HddSecurity, WithoutAMasterPasswordThreeWrongOnesEndThePrompt) {
  InEarlierBoot([&](Machine&) {
    OpenSettings();
    ASSERT_EQ(SetHddPasswordFromControl(Control(u"Set User Password"), u"User"), EFI_SUCCESS);
  });
  machine.PowerOn();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Answer("Enter User password:", u"wrong");
    Acknowledge("Invalid Password");
  }
  Acknowledge("Invalid Password. HDD is Locked");
  EXPECT_TRUE(Drive().locked);
}

TEST_F(HddSecurity, ADriveWithoutAttemptsLeftAsksForAPowerCycle) {
  LockDrive();
  machine.InstallBoard();
  auto* drive = efi::Locate<HddSecurityProtocol>();
  const HddPassword wrong{"X"};
  for (int attempt = 0; attempt < 4; ++attempt)
    IgnoreError(drive->Unlock(drive, HddPasswordKind::kUser, &wrong));
  machine.PowerOn();
  Answer("Enter User password:", u"wrong");
  Acknowledge("Invalid Password");
  EXPECT_TRUE(ConsoleShows("Power-off the system and then power it on to unlock the drive"));
}

TEST_F(HddSecurity, ThePageTellsAWrongPasswordFromNoneAndReportsARefusal) {
  OpenSettings();
  const ControlRecord& user = Control(u"Set User Password");
  EXPECT_EQ(GetHiiString(kOwnHiiHandle, SelectHddSecurityDevice(0)), u"P0:Swift SSD");
  EXPECT_EQ(SelectHddSecurityDevice(1), 0);
  EXPECT_EQ(ValidateHddPassword(user, u"abc", HddPasswordCheck::kUnlock), EFI_UNSUPPORTED);
  EXPECT_EQ(SetHddPasswordFromControl(Control(u"User Password"), u"abc"), EFI_UNSUPPORTED);

  ASSERT_EQ(SetHddPasswordFromControl(user, u"abc"), EFI_SUCCESS);
  RefreshHddSecurityPage();
  EXPECT_TRUE(Page().driveCount == 1 && Page().enabled && Page().userPasswordInstalled &&
              !Page().masterPasswordEditable);
  EXPECT_EQ(ValidateHddPassword(user, u"abd", HddPasswordCheck::kUnlock), EFI_ACCESS_DENIED);
  EXPECT_EQ(ValidateHddPassword(user, u"ABC", HddPasswordCheck::kUnlock), EFI_SUCCESS);
  EXPECT_EQ(SetHddPasswordFromControl(user, u""), EFI_SUCCESS);
  RefreshHddSecurityPage();
  EXPECT_FALSE(Page().enabled);

  FreezeHddSecurity();
  EXPECT_EQ(SetHddPasswordFromControl(user, u"abc"), EFI_DEVICE_ERROR);
  EXPECT_EQ(GetHddModelName({.busRecord = &user, .bus = static_cast<HddBus>(7)}), u"");
}

// For all that setup knows, a drive whose state cannot be read has both its passwords, and nothing typed
// is wrong for it.
TEST_F(HddSecurity, AStateThatCannotBeReadIsNoMissingPassword) {
  OpenSettings();
  const ControlRecord& user = Control(u"Set User Password");
  const ControlRecord& master = Control(u"Set Master Password");
  ASSERT_EQ(SetHddPasswordFromControl(master, u"master"), EFI_SUCCESS);
  ASSERT_EQ(SetHddPasswordFromControl(user, u"user"), EFI_SUCCESS);
  for (const auto fail : {&StatusReads::Fail, &FlagReads::Fail}) {
    for (const ControlRecord* question : {&user, &master}) {
      for (const HddPasswordCheck check : {HddPasswordCheck::kIsInstalled, HddPasswordCheck::kUnlock}) {
        fail(1, EFI_DEVICE_ERROR, nullptr);
        EXPECT_EQ(ValidateHddPassword(*question, u"user", check), EFI_DEVICE_ERROR)
            << (question == &user ? "user " : "master ") << static_cast<int>(check);
      }
    }
  }
  EXPECT_EQ(ValidateHddPassword(user, u"user", HddPasswordCheck::kUnlock), EFI_SUCCESS);
}

class HddFreeze : public HddSecurity {
 protected:
  // The first drive refuses its first `refusals` freezes; the second takes them.
  void BootWithRefusals(int refusals) {
    sim::AddDrive({.bus = sim::Bus::kSata, .model = "Second SSD"});
    machine.InstallBoard();
    Freezes::Fail(refusals, EFI_DEVICE_ERROR, efi::Locate<HddSecurityProtocol>());
    machine.PowerOn();
    ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  }
  // Of each drive, as it answers itself.
  static std::vector<bool> Frozen() {
    std::vector<bool> frozen;
    for (const efi::Handle handle : efi::HandlesWith<HddSecurityProtocol>()) {
      auto* drive = efi::Open<HddSecurityProtocol>(handle);
      uint16_t status = 0;
      EXPECT_EQ(drive->GetStatus(drive, &status), EFI_SUCCESS);
      frozen.push_back(status & HddSecurityProtocol::kFrozen);
    }
    return frozen;
  }
};

TEST_F(HddFreeze, ADriveThatRefusesOnceIsAskedAgainBeforeTheLoader) {
  BootWithRefusals(1);
  EXPECT_THAT(Frozen(), ElementsAre(true, true));
}

// One drive that is frozen says nothing about another.
TEST_F(HddFreeze, ADriveThatStaysOpenIsFrozenAtTheNextBoot) {
  BootWithRefusals(2);
  EXPECT_THAT(Frozen(), ElementsAre(false, true));
  FreezeHddSecurity();
  EXPECT_THAT(Frozen(), ElementsAre(true, true));
  EXPECT_EQ(Freezes::calls(), 4);
}

// A drive that does not tell its status is still frozen, and listed once it answers.
TEST_F(HddFreeze, ADriveWithoutStatusIsFrozenToo) {
  machine.InstallBoard();
  StatusReads::Fail(-1);
  machine.PowerOn();
  ASSERT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  EXPECT_TRUE(EnumerateHddSecurityDevices().empty());
  StatusReads::Fail(0);
  EXPECT_THAT(Frozen(), ElementsAre(true));
  EXPECT_EQ(EnumerateHddSecurityDevices().size(), 1);
}

// Such a drive is looked for again each time, and the records of the others stay where the page has them.
TEST_F(HddSecurity, ADriveThatNeverAnswersLeavesTheOtherDrivesRecordsInPlace) {
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Second SSD"});
  machine.InstallBoard();
  StatusReads::Fail(-1, EFI_DEVICE_ERROR,
                    efi::Open<HddSecurityProtocol>(efi::HandlesWith<HddSecurityProtocol>()[1]));
  OpenSettings();
  HddSecurityDeviceRecord* const first = GetHddSecurityDevice(0);
  ASSERT_EQ(EnumerateHddSecurityDevices().size(), 1);
  EXPECT_EQ(GetHddSecurityDevice(0), first);
  EXPECT_EQ(GetHiiString(kOwnHiiHandle, SelectHddSecurityDevice(0)), u"P0:Swift SSD");
}

// What a drive's flags open on the page is never taken from the drive shown before.
TEST_F(HddSecurity, FlagsThatCannotBeReadOpenNoMasterPassword) {
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Second SSD"});
  OpenSettings();
  LoadHddSecurityPage(1);
  ASSERT_EQ(SetHddPasswordFromControl(Control(u"Set User Password"), u"user"), EFI_SUCCESS);
  LoadHddSecurityPage(1);
  ASSERT_EQ(GetControlConditionState(Control(u"Set Master Password")), ConditionState::kGrayedOut);
  LoadHddSecurityPage(0);
  ASSERT_EQ(GetControlConditionState(Control(u"Set Master Password")), ConditionState::kNone);
  FlagReads::Fail(1);
  LoadHddSecurityPage(1);
  EXPECT_EQ(GetControlConditionState(Control(u"Set Master Password")), ConditionState::kGrayedOut);
}

TEST_F(HddSecurity, TheUserLevelCannotSetDrivePasswords) {
  OpenSettings();
  LoadHddSecurityPage(0);
  EXPECT_EQ(GetControlConditionState(Control(u"Set User Password")), ConditionState::kNone);
  ASSERT_EQ(SetAccessLevel(ACCESS_LEVEL_USER), EFI_SUCCESS);
  EXPECT_EQ(GetControlConditionState(Control(u"Set User Password")), ConditionState::kGrayedOut);
  EXPECT_EQ(SetHddPasswordFromControl(Control(u"Set User Password"), u"abc"), EFI_ACCESS_DENIED);
}

TEST_F(HddSecurity, AProviderTakesOverEachStepOfThePrompt) {
  LockDrive();
  static std::vector<std::u16string> shown;
  static int reads = 0;
  static UiProviderProtocol provider = {
      .ReadPasswordText =
          [](char16_t* buffer, uint64_t, uint64_t, uint64_t, uint64_t*) EFIAPI {
            std::u16string_view(reads++ == 0 ? u"wrong" : u"user").copy(buffer, kMaxHddPasswordLength);
            return EFI_SUCCESS;
          },
      .OpenPasswordBox =
          [](uint16_t title, uint64_t, uint64_t*, uint64_t* row) EFIAPI {
            *row = 10;
            shown.push_back(GetHiiString(kOwnHiiHandle, title));
          },
      .ShowPasswordMessage =
          [](uint64_t, uint16_t message, uint64_t, uint64_t row, bool wait) EFIAPI {
            if (wait && row == 10) shown.push_back(GetHiiString(kOwnHiiHandle, message));
          },
      .Initialize = [](efi::Handle, efi::SystemTable*) EFIAPI { return EFI_SUCCESS; },
      .SetData = [](UiProviderData, uint64_t, void*, void*) EFIAPI { return EFI_SUCCESS; }};
  ASSERT_EQ(efi::Install(provider), EFI_SUCCESS);
  machine.PowerOn();
  EXPECT_THAT(shown, testing::ElementsAre(u"P0:Swift SSD", u"Invalid Password"));
  EXPECT_FALSE(Drive().locked);
}

}  // namespace
}  // namespace zentor
