// Asks, at POST, for the password of every locked drive, and connects the drives afterwards.
#include <algorithm>
#include <initializer_list>
#include <span>

#include "base/bytes.h"
#include "data/string_ids.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "efi/protocols/status_code.h"
#include "engine/events.h"
#include "include/hdd_security.h"
#include "include/post_screen.h"
#include "include/setup_variables.h"
#include "platform/security/hdd_devices.h"
#include "platform/security/password_box.h"
#include "textui/screen_buffer.h"

namespace zentor {
namespace {

constexpr Guid kPromptOpenedMilestone = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kPromptEndedMilestone = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
constexpr uint32_t kDriveStaysLockedCode = 0x03051004;

// Both count every attempt: a drive takes five, of either password, before it wants a power cycle.
constexpr int kUserAttempts = 3;
constexpr int kAllAttempts = 5;
constexpr int kInputWidth = kMaxHddPasswordLength;

efi::Event gHddSecurityReady;
efi::Handle gUnlockedMarker = nullptr;

class DrivePrompt {
 public:
  explicit DrivePrompt(HddSecurityDeviceRecord& drive) : drive_(drive) {}

  void Run() {
    Open({StringId::kEnterHddUserPassword, StringId::kPressEscForMasterPassword});
    Show(StringId::kPressEscForMasterPassword, line_.Below(), MessageWait::kNone);
    Outcome outcome = Ask(HddPasswordKind::kUser, StringId::kEnterHddUserPassword, kUserAttempts);
    if (outcome == Outcome::kStillLocked && HasMasterPassword()) {
      Open({StringId::kEnterHddMasterPassword});
      outcome = Ask(HddPasswordKind::kMaster, StringId::kEnterHddMasterPassword, kAllAttempts);
    }

    if (outcome == Outcome::kStillLocked) {
      Show(StringId::kHddStaysLocked, line_, MessageWait::kForEnter);
      efi::ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, kDriveStaysLockedCode);
    } else if (outcome == Outcome::kNeedsPowerCycle) {
      Open({StringId::kPowerOffToUnlockHdd});
      Show(StringId::kPowerOffToUnlockHdd, line_, MessageWait::kForEnter);
    }
  }

 private:
  enum class Outcome { kUnlocked, kStillLocked, kNeedsPowerCycle };

  // Wide enough for `messages` and for the answers to a wrong password.
  void Open(std::initializer_list<StringId> messages) {
    width_ = std::max(
        {kInputWidth, MessageColumns(StringId::kInvalidPassword), MessageColumns(StringId::kHddStaysLocked)});
    for (const StringId message : messages) width_ = std::max(width_, MessageColumns(message));
    ClearScreenBuffer();
    line_ = OpenPasswordBox(drive_.promptId, width_);
  }

  void Show(StringId message, PasswordLine line, MessageWait wait) const {
    ShowPasswordMessage(width_, message, line, wait);
  }

  // Flags that cannot be read do not take the master password away: the drive judges it.
  bool HasMasterPassword() const {
    return ReadHddPasswordFlags(drive_).value_or(HddSecurityProtocol::kMasterInstalled) &
           HddSecurityProtocol::kMasterInstalled;
  }

  Outcome Ask(HddPasswordKind kind, StringId request, int attemptLimit) {
    while (attempts_ < attemptLimit) {
      if (ReadHddStatus(drive_).value_or(0) & HddSecurityProtocol::kAttemptsUsedUp)
        return Outcome::kNeedsPowerCycle;
      Show(request, line_.Above(), MessageWait::kNone);
      SecretText typed;
      if (Failed(ReadPasswordText(typed, kMaxHddPasswordLength, line_))) break;
      if (!Failed(UnlockHdd(typed.text, drive_, kind))) return Outcome::kUnlocked;
      if (++attempts_ < kAllAttempts) Show(StringId::kInvalidPassword, line_, MessageWait::kForEnter);
    }
    return Outcome::kStillLocked;
  }

  HddSecurityDeviceRecord& drive_;
  PasswordLine line_;
  int width_ = 0;
  int attempts_ = 0;
};

void PromptHddPassword(HddSecurityDeviceRecord& drive) {
  DrainKeysBeforePrompt();
  SignalProtocolEvent(kPromptOpenedMilestone);
  const auto screen = SaveScreenBuffer();
  DrivePrompt(drive).Run();
  SignalProtocolEvent(kPromptEndedMilestone);
  ClearConsole();
  if (screen) gActiveScreen = *screen;
}

bool NeedsPrompt(const HddSecurityDeviceRecord& drive) { return drive.locked && !drive.prompted; }

void UnlockLockedHdds(std::span<HddSecurityDeviceRecord> drives) {
  if (IsHddSecurityFrozen() || std::none_of(drives.begin(), drives.end(), NeedsPrompt)) return;
  const PixelBuffer screen = ReadGraphicsScreen();
  for (HddSecurityDeviceRecord& drive : drives) {
    if (!NeedsPrompt(drive)) continue;
    drive.prompted = true;
    PromptHddPassword(drive);
  }
  WriteGraphicsScreen(screen);
}

void AnnounceUnlockedDrives() {
  for (efi::Handle controller : efi::HandlesWith(kHddSecurityReadyGuid)) {
    if (!efi::HasProtocol(controller, kHddControllerHandledGuid)) {
      IgnoreError(efi::Install(controller, kHddControllerHandledGuid, nullptr));
    }
  }
  IgnoreError(gUnlockedMarker
                  ? gBS->ReinstallProtocolInterface(gUnlockedMarker, &kHddsUnlockedGuid, nullptr, nullptr)
                  : efi::Install(gUnlockedMarker, kHddsUnlockedGuid, nullptr));
}

void EFIAPI OnHddSecurityReady(efi::EventHandle, void*) {
  const auto drives = EnumerateHddSecurityDevices();
  UnlockLockedHdds(drives);
  const HddSecurityPageData page{.driveCount = static_cast<uint16_t>(drives.size())};
  IgnoreError(efi::WriteValue(variables::kHddSecurity, efi::kBootServiceAccess, page));

  // An unlocked drive's partitions can only now be read.
  for (efi::Handle drive : efi::HandlesWith<HddSecurityProtocol>()) {
    IgnoreError(gBS->ConnectController(drive, nullptr, nullptr, true));
  }
  AnnounceUnlockedDrives();
}

}  // namespace

void RegisterHddSecurityNotify() {
  gHddSecurityReady = efi::Event::OnProtocol(kHddSecurityReadyGuid, TPL_CALLBACK, OnHddSecurityReady);
  gHddSecurityReady.Signal();
}

}  // namespace zentor
