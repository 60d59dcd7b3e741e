#include "frontend/setup_entry.h"

#include <utility>

#include "base/byte_reader.h"
#include "efi/protocols/status_code.h"
#include "engine/config_callbacks.h"
#include "engine/defaults.h"
#include "engine/events.h"
#include "engine/form_browser.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/ifr/table_builder.h"
#include "engine/post_state.h"
#include "engine/save.h"
#include "engine/startup.h"
#include "frontend/favorites.h"
#include "frontend/item_update.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy_page.h"
#include "frontend/pages/form_pages.h"
#include "frontend/setup_main.h"
#include "include/board_items.h"
#include "include/board_setup.h"
#include "include/boot_flow.h"
#include "include/frontend_services.h"
#include "include/passwords.h"
#include "platform/board/board_services.h"

namespace zentor {

ValueCache gEntryValueCache;
bool gBoardHidesLogo = false;

namespace {

constexpr efi::Guid kSetupEntryMilestone = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr uint32_t kUserSetupProgressCode = 0x03050007;

bool gSetupEnteredThisBoot = false;
bool gModelsBuilt = false;

bool StartsInEasyMode() {
  return ReadSetupByte(CachedVariableBytes(variables::kBoardSetup), SetupByte::kStartInEasyMode) != 0;
}

// A driver told that its form opens may read and write the values that the form will show.
efi::Status LoadFormsAndValues() {
  if (const efi::Status status = RebuildSetupTables(); Failed(status)) return status;
  const efi::Status status = LoadDefaultsAndValues();
  if (!Failed(status)) InvokeCallbackForAll(CallbackKind::kRetrieve);
  FreeVariableSnapshot();
  return status;
}

efi::Status PrepareEngine() {
  gEnterSetup = false;
  OnSetupEnter();
  if (const efi::Status status = LoadFormsAndValues(); Failed(status)) return status;
  InvokeHook(HOOK_SETUP_PAGES_READY, ApplyBootFlowPageFilter);
  InvokeHook(HOOK_SETUP_ENTERED);
  if (const auto resetPending = FindVariableByVarStoreId(kResetPendingVarStoreId)) {
    efi::IgnoreError(SetQuestionNumber(*resetPending, 0, sizeof(uint16_t), 0));
  }
  if (gEntryValueCache.empty()) gEntryValueCache = gValueCache;
  return EFI_SUCCESS;
}

void BuildPages() {
  InitBoardInfo();
  InitEasyPage();
  LoadMyFavorites();
  BuildAdvancedPage();
}

bool SwitchLanguage(const std::string& language) {
  if (language.empty() || language == CurrentLanguage()) return false;
  gPlatformLangCache = language;
  RefreshOpenPages();
  return true;
}

}  // namespace

void OnSetupEnter() {
  if (std::exchange(gSetupEnteredThisBoot, true)) return;
  SignalProtocolEvent(kSetupEntryMilestone);
  InvokeHook(HOOK_ENTER_SETUP, CheckSetupPassword);
  // The hook may have asked for a password in text mode.
  if (gPostStatus == PostStatus::kSetup || gPostStatus == PostStatus::kGraphicalSetup)
    RestoreSetupGraphicsMode();
  SignalProtocolEvent(kSetupEntryMilestone);
  efi::ReportStatusCode(efi::kProgressCode, kUserSetupProgressCode);
}

efi::Status GuiSetupEntry() {
  if (const auto hideLogo = ReadBoardItem(BoardItem::kHideLogo)) gBoardHidesLogo = *hideLogo != 0;
  if (!gModelsBuilt) {
    ShowBlankPage();
    if (const efi::Status status = PrepareEngine(); Failed(status)) return status;
    BuildPages();
    gModelsBuilt = true;
  }
  // Another driver that asks for its own forms does not want the board's overview.
  if (gSendForm || !StartsInEasyMode()) {
    ShowStartTab();
  } else {
    SelectStartTabBehind();
    EnterEasyMode();
  }
  return EFI_SUCCESS;
}

void EndSetupEntry() {
  ReleaseFormPages();
  if (std::exchange(gModelsBuilt, false)) efi::IgnoreError(UnloadSetupEngine(EFI_SUCCESS));
}

bool AdoptLanguage(ByteSpan value) {
  const std::string code = ByteReader(value).Ascii(value.size());
  return SwitchLanguage(code.substr(0, code.find('\0')));
}

bool AdoptCachedLanguage() { return AdoptLanguage(GetCachedVariableCopy(kLanguageVariable)); }

}  // namespace zentor
