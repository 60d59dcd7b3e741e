// A message box's title and text, given by string id.
#pragma once

#include <cstdint>

#include "include/string_lookup.h"

namespace zentor {

// Other drivers pass these to the setup service protocol, so the layout is fixed.
struct MessageRecord {
  uint16_t reserved = 0;
  uint16_t titleId = 0;
  efi::HiiHandle handle = kOwnHiiHandle;
  uint16_t messageId = 0;
};
static_assert(sizeof(MessageRecord) == 24);

// The engine's confirmations and warnings.
enum class Confirmation {
  kLoadPreviousValues,
  kLoadFailSafeDefaults,
  kLoadOptimizedDefaults,
  kSaveValues,
  kSaveAndExit,
  kExitWithoutSaving,
  kSaveAndReset,
  kResetWithoutSaving,
  kGeneralHelp,
  kSaveUserDefaults,
  kRestoreUserDefaults,
  kInvalidPassword,
  kClearOldPassword,
  kGeneralWarning,
  kLaunchRefused,
  kInvalidInputRange,
};

MessageRecord ConfirmRecord(Confirmation which);

}  // namespace zentor
