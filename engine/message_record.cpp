#include "include/message_record.h"

#include "data/string_ids.h"

namespace zentor {
namespace {

struct ConfirmationTexts {
  StringId title;
  StringId message;
};

using enum StringId;

// In the order of Confirmation.
constexpr ConfirmationTexts kConfirmations[] = {
    {kLoadPreviousValues, kLoadPreviousValuesQuestion},
    {kLoadFailSafeDefaults, kLoadFailSafeDefaultsQuestion},
    {kLoadOptimizedDefaults, kLoadOptimizedDefaultsQuestion},
    {kSaveSetupValues, kSaveConfiguration},
    {kSaveAndExitSetup, kSaveConfigurationAndExit},
    {kExitWithoutSaving, kQuitWithoutSaving},
    {kSaveAndReset, kSaveConfigurationAndReset},
    {kResetWithoutSaving, kResetWithoutSavingQuestion},
    {kGeneralHelp, kGeneralHelpKeys},
    {kSaveValuesAsUserDefaults, kSaveConfiguration},
    {kRestoreUserDefaults, kRestoreUserDefaultsQuestion},
    {kError, kInvalidPassword},
    {kWarning, kClearOldPassword},
    {kWarning, kActionNotAvailable},
    {kWarning, kSecureBootBlocksShell},
    {kError, kInvalidInputRange},
};
static_assert(std::size(kConfirmations) == static_cast<size_t>(Confirmation::kInvalidInputRange) + 1);

}  // namespace

MessageRecord ConfirmRecord(Confirmation which) {
  const ConfirmationTexts& texts = kConfirmations[static_cast<size_t>(which)];
  return {.titleId = static_cast<uint16_t>(texts.title), .messageId = static_cast<uint16_t>(texts.message)};
}

}  // namespace zentor
