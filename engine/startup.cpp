#include "engine/startup.h"

#include "efi/handles.h"
#include "engine/config_callbacks.h"
#include "engine/console.h"
#include "engine/engine_service.h"
#include "engine/form_browser.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/ifr/refresh_events.h"
#include "engine/ifr/table_builder.h"
#include "engine/post_state.h"
#include "engine/setup_data.h"
#include "include/protocols/engine_service.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

constexpr StartupRecord kStartupStrings = {.bannerId = 3, .versionId = 4, .spareId = 22};

Status EFIAPI InvalidateBootLogo() {
  ClearBgrtDisplayedStatus();
  return EFI_SUCCESS;
}

LogoProtocol gLogoProtocol = {InvalidateBootLogo};
efi::Handle gPostManagerHandle = nullptr;

// Without them the engine still runs, with empty texts.
void RegisterOwnStrings() {
  const auto* strings = efi::Open<efi::HiiPackageList>(gImageHandle);
  auto* database = efi::Locate<efi::HiiDatabase>();
  if (strings && database)
    IgnoreError(database->NewPackageList(database, strings, nullptr, &gEngineHiiHandle));
}

void InstallProtocols() {
  if (Failed(efi::Install(gPostManagerHandle, gPostManager))) return;
  IgnoreError(InstallFormBrowser(gPostManagerHandle));
  IgnoreError(efi::Install(gPostManagerHandle, gLogoProtocol));
}

// A driver whose entry point fails is unloaded, so nothing may be left pointing into it.
void WithdrawProtocols() {
  UnregisterConsoleNotifications();
  UninstallEngineServiceProtocol();
  if (!gPostManagerHandle) return;
  IgnoreError(efi::Uninstall(gPostManagerHandle, gLogoProtocol));
  RemoveExistingFormBrowser();
  IgnoreError(efi::Uninstall(gPostManagerHandle, gPostManager));
}

void ResetTextOutput(efi::SimpleTextOutput& output) {
  IgnoreError(output.Reset(&output, false));
  IgnoreError(output.ClearScreen(&output));
  IgnoreError(output.EnableCursor(&output, false));
}

}  // namespace

Status SetupEngineEntry() {
  RegisterOwnStrings();
  if (const Status status = LocateHiiProtocols(); Failed(status)) return status;
  if (const Status status = AllocateScreenBuffers(); Failed(status)) return status;
  if (const Status status = ReadSetupDataBlob(gImageHandle); Failed(status)) return UnloadSetupEngine(status);
  gSetupDataBlob.startup = kStartupStrings;
  if (const Status status = LoadVariableCache(); Failed(status)) return status;

  InvokeHook(HOOK_DRIVER_ENTRY, InitPostState);
  gPostStatus = PostStatus::kStarted;
  InstallProtocols();
  const Status status = RegisterConsoleNotifications();
  if (Failed(status)) WithdrawProtocols();
  return status;
}

Status UnloadSetupEngine(Status status) {
  CloseAllRefreshEvents();
  InvokeCallbackForAll(CallbackKind::kFormClose);
  gValueCache.clear();
  FreeVariableSnapshot();
  ResetSetupTables();
  FreeGlyphWidthCache();
  if (gST->conOut) ResetTextOutput(*gST->conOut);
  return status;
}

}  // namespace zentor
