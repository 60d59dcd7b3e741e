#include "engine/engine_service.h"

#include <utility>

#include "efi/handles.h"
#include "engine/console.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "include/boot_options.h"
#include "include/hdd_security.h"
#include "include/languages.h"
#include "include/protocols/engine_service.h"

namespace zentor {

PlatformStatusProtocol* gPlatformStatusProtocol = nullptr;

namespace {

Status EFIAPI GetPostKeyState(bool* setupRequested, uint32_t* bootFlow) {
  if (!setupRequested || !bootFlow) return EFI_INVALID_PARAMETER;
  PollPostKeysHook();
  *setupRequested = gEnterSetup;
  *bootFlow = static_cast<uint32_t>(gBootFlowValue);
  return gEnterSetup || gBootFlowValue != BootFlow::kNormal ? EFI_SUCCESS : EFI_NOT_READY;
}

EngineServiceProtocol gEngineService = {
    .GetPostKeyState = GetPostKeyState,
    .ClosePostTimer = []() EFIAPI { ClosePostTimer(); },
    .FreezeHddSecurity = []() EFIAPI { FreezeHddSecurity(); },
};
efi::Handle gEngineServiceHandle = nullptr;

UiProviderProtocol* gUiProvider = nullptr;

// The language list in the provider's layout, at addresses that stay the same.
struct SharedLanguages {
  std::vector<UiProviderLanguage> records;
  UiProviderLanguage* first = nullptr;
  uint64_t count = 0;

  void Refresh() {
    records.clear();
    for (const LanguageRecord& language : gLanguageList) {
      records.push_back(
          {language.code.c_str(), language.wideCode.c_str(), language.name.c_str(), language.nameId});
    }
    first = records.data();
    count = records.size();
  }
} gSharedLanguages;

Status ShareEngineData(UiProviderProtocol& provider) {
  struct Slot {
    UiProviderData id;
    void* first;
    void* second;
  };
  gSharedLanguages.Refresh();
  const Slot slots[] = {
      {UiProviderData::kHiiHandle, &gEngineHiiHandle, nullptr},
      {UiProviderData::kLanguages, &gSharedLanguages.first, &gSharedLanguages.count},
      {UiProviderData::kGraphicsOutput, &gGraphicsOutput, nullptr},
      {UiProviderData::kPostStatus, nullptr, &gPostStatus},
      {UiProviderData::kQuietBoot, nullptr, &gQuietBoot},
      {UiProviderData::kLogoPlacement, nullptr, &gLogoPlacementOverride},
      {UiProviderData::kDisabledBootMarker, nullptr, &gDisabledBootMarker},
      {UiProviderData::kDisabledDriverMarker, nullptr, &gDisabledDriverMarker},
      {UiProviderData::kBootLogoTable, nullptr, &gBootLogoTable},
      {UiProviderData::kBootLogoTableKey, nullptr, &gBootLogoTableKey},
  };
  Status last = EFI_SUCCESS;
  for (const Slot& slot : slots) last = provider.SetData(slot.id, 1, slot.first, slot.second);
  return last;
}

}  // namespace

void InstallEngineServiceProtocol() {
  IgnoreError(efi::Install(gEngineServiceHandle, gEngineService));
  gPlatformStatusProtocol = efi::Locate<PlatformStatusProtocol>();
}

void UninstallEngineServiceProtocol() {
  if (gEngineServiceHandle)
    IgnoreError(efi::Uninstall(std::exchange(gEngineServiceHandle, nullptr), gEngineService));
}

UiProviderProtocol* ConnectUiProvider() {
  if (!gUiProvider) gUiProvider = efi::Locate<UiProviderProtocol>();
  if (!gUiProvider) return nullptr;
  const Status shared = ShareEngineData(*gUiProvider);
  IgnoreError(gUiProvider->Initialize(gImageHandle, gST));
  return Failed(shared) ? nullptr : gUiProvider;
}

}  // namespace zentor
