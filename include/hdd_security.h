// Drive passwords as the engine, the boot manager and the password dialogs use them;
// platform/security implements these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "efi/types.h"

namespace zentor {

struct ControlRecord;

inline constexpr size_t kMaxHddPasswordLength = 32;

// The variable "IDESecDev", behind the drive security page.
struct HddSecurityPageData {
  uint16_t driveCount;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t userPasswordInstalled;
  uint16_t masterPasswordInstalled;
  uint16_t masterPasswordEditable;
  uint16_t showMasterPassword;
  char16_t userPassword[kMaxHddPasswordLength];
  char16_t masterPassword[kMaxHddPasswordLength];
};
static_assert(sizeof(HddSecurityPageData) == 146);

// Arranges for locked drives to be asked for their passwords, now and as more drives appear.
void RegisterHddSecurityNotify();

// Freezes the security state of every drive for the rest of this boot.
void FreezeHddSecurity();

enum class HddStateRead {
  kRead,
  kNoDrive,
  kUnreadable,  // the drive did not answer: its status reads as none, flags left unread keep their values,
                // and the master password is not editable
};

// Makes the drive current and fills in its state.
HddStateRead GetHddSecurityState(HddSecurityPageData& page, size_t drive);

// Makes the drive current and stores its state in "IDESecDev". Returns the id of the drive's title
// in the program's own strings, 0 when there is no such drive.
uint16_t SelectHddSecurityDevice(size_t drive);

// Makes the drive current and puts its state into the value cache.
void LoadHddSecurityPage(size_t drive);
// The same for the current drive, after its password has changed.
void RefreshHddSecurityPage();

enum class HddPasswordCheck { kIsInstalled, kUnlock };

// EFI_NOT_FOUND for a question that is not a drive password, EFI_UNSUPPORTED when the current drive
// has no such password, EFI_DEVICE_ERROR when its state cannot be read, EFI_ACCESS_DENIED when kUnlock
// finds `text` wrong.
efi::Status ValidateHddPassword(const ControlRecord& control, std::u16string_view text,
                                HddPasswordCheck check);

// Sets the current drive's password, or clears it for an empty text. EFI_UNSUPPORTED for a question
// that is not a drive password, EFI_ACCESS_DENIED at the user level, EFI_DEVICE_ERROR when the drive refuses.
efi::Status SetHddPasswordFromControl(const ControlRecord& control, std::u16string_view text);

}  // namespace zentor
