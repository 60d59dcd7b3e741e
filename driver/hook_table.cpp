// Every hook with its handlers, in the order in which they run. A board changes the driver's behaviour
// by editing this table.
#include "engine/engine_service.h"
#include "engine/hooks.h"
#include "engine/key_map.h"
#include "engine/password_digest.h"
#include "engine/post_keys.h"
#include "engine/save.h"
#include "frontend/setup_service.h"
#include "include/boot_flow.h"
#include "include/boot_manager.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "include/text_setup.h"
#include "platform/board/board_registers.h"
#include "platform/board/platform_notices.h"
#include "platform/board/post_screen_hooks.h"
#include "platform/boot/boot_device_menu.h"
#include "platform/security/csm.h"
#include "platform/security/secure_boot.h"
#include "platform/security/tpm.h"

namespace zentor {
namespace {

template <auto... kFunctions>
constexpr HookHandler kHandlers[] = {kFunctions...};

// For a handler whose status means something to its other callers only.
template <efi::Status (*kFunction)()>
void IgnoringStatus() {
  IgnoreError(kFunction());
}

bool WatchLockedDrives() {
  RegisterHddSecurityNotify();
  return false;
}

constexpr HookEntry kHookTable[] = {
    {HOOK_QUIET_BOOT_SCREEN,
     kHandlers<ShowPostHotKeyHint, ClearPostHotKeyHint, ProcessPendingResetRequest, ShowPostHotKeyHintImage,
               SignalConsoleReadyEvent, ClearPostHotKeyHintImage>},
    {HOOK_POST_SECURITY_CHECK, kHandlers<CheckUserPasswordOnPost, WatchLockedDrives>},
    {HOOK_ENTER_SETUP, kHandlers<CheckSetupPassword, DecorateHddBootOptionNames, NotifyPlatformSetupEntry>},
    {HOOK_PROCEED_TO_BOOT},
    {HOOK_DRIVER_ENTRY, kHandlers<InitPostState, InstallEngineServiceProtocol>},
    {HOOK_HANDSHAKE_START},
    {HOOK_KEY_TO_ACTION, kHandlers<MapKeyByKeyMap>},
    {HOOK_CHECK_FOR_KEY, kHandlers<CheckPostHotKeys, NotifyPlatformKeyPoll>},
    {HOOK_BEFORE_LEGACY_BOOT, kHandlers<SelectPostGraphicsMode, ClearLegacyRegion>},
    {HOOK_AFTER_LEGACY_BOOT, kHandlers<OnLegacyBootReturned>},
    {HOOK_BEFORE_EFI_BOOT, kHandlers<ClosePostTimer, SelectPostGraphicsMode, CopyTablesToLegacyRegion,
                                     NotifyPlatformBeforeBoot, LaunchOsBootManager>},
    {HOOK_AFTER_EFI_BOOT, kHandlers<NotifyPlatformAfterBoot>},
    {HOOK_CHANGES_SAVED, kHandlers<IncrementSetupUpdateCount>},
    {HOOK_DEFAULTS_LOADED, kHandlers<IgnoringStatus<RefreshSecureBootState>, RefreshTpmSettings>},
    {HOOK_TIMEOUT_TICK},
    {HOOK_RESERVED_10},
    {HOOK_RESERVED_11},
    {HOOK_RESERVED_12},
    {HOOK_RESERVED_13},
    {HOOK_PASSWORD_ENCODE, kHandlers<EncodePasswordDefault>},
    {HOOK_GET_COLORS, kHandlers<GetUiColors>},
    {HOOK_INVALID_INPUT},
    {HOOK_USER_DEFAULTS_RESTORED},
    {HOOK_DEFAULT_CACHES_LOADED},
    {HOOK_PREVIOUS_VALUES_LOADED, kHandlers<IgnoringStatus<RefreshSecureBootState>>},
    {HOOK_VALUE_CHANGED},
    {HOOK_BOOT_DEVICE_MENU, kHandlers<IgnoringStatus<ShowBootNowMenu>>},
    {HOOK_BOOT_FROM_SETUP, kHandlers<ShowBbsPopup>},
    {HOOK_LOAD_DEFAULTS, kHandlers<LoadOptimizedDefaults>},
    {HOOK_BEFORE_SETUP_RESET, kHandlers<ClearCmosSetupFlag, DisableSataSettingsPreservation>},
    {HOOK_POINTER_TO_ACTION, kHandlers<MapPointerByType>},
    {HOOK_BOOT_MENU_LAUNCH},
    {HOOK_POST_SCREEN_SHOWN},
    {HOOK_SETUP_PAGES_READY,
     kHandlers<ApplyBootFlowPageFilter, InstallControlOverrides, CopyCpuVariableA, CopyCpuVariableB>},
    {HOOK_POST_SCREEN_REDRAWN, kHandlers<SignalConsoleReadyEvent>},
    {HOOK_RESERVED_24},
    {HOOK_QUIET_BOOT_EXITED},
    {HOOK_SETUP_ENTERED, kHandlers<RegisterCsmSettingsHandler, InstallSetupServiceProtocol>},
    {HOOK_RESERVED_27},
};

constexpr bool FitsHook(HookId id, const HookHandler& handler) {
  switch (id) {
    case HOOK_POST_SECURITY_CHECK: return std::holds_alternative<SecurityCheckHandler>(handler);
    case HOOK_KEY_TO_ACTION: return std::holds_alternative<KeyMapHandler>(handler);
    case HOOK_PASSWORD_ENCODE: return std::holds_alternative<PasswordEncodeHandler>(handler);
    case HOOK_GET_COLORS: return std::holds_alternative<ColorsHandler>(handler);
    case HOOK_LOAD_DEFAULTS: return std::holds_alternative<LoadDefaultsHandler>(handler);
    case HOOK_POINTER_TO_ACTION: return std::holds_alternative<PointerMapHandler>(handler);
    default: return std::holds_alternative<PlainHandler>(handler);
  }
}

constexpr bool AllHandlersFit() {
  for (const HookEntry& entry : kHookTable) {
    for (const HookHandler& handler : entry.handlers) {
      if (!FitsHook(entry.id, handler)) return false;
    }
  }
  return true;
}
static_assert(AllHandlersFit(), "a handler with another hook's signature would never be called");

}  // namespace

constinit std::span<const HookEntry> gHookTable = kHookTable;

}  // namespace zentor
