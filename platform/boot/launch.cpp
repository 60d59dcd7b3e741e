#include "platform/boot/launch.h"

#include "base/scoped_value.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "efi/protocols/file_system.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/protocols/loaded_image.h"
#include "efi/protocols/status_code.h"
#include "engine/events.h"
#include "engine/hooks.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "include/boot_manager.h"
#include "include/hdd_security.h"
#include "include/post_boxes.h"
#include "include/post_screen.h"
#include "include/protocols/platform_boot.h"
#include "include/text_screen.h"
#include "platform/board/post_screen_hooks.h"
#include "platform/boot/bbs_table.h"
#include "platform/boot/boot_devices.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/load_option.h"
#include "platform/boot/shell_watch.h"
#include "textui/screen_buffer.h"

namespace zentor {
namespace {

using efi::DevicePath;

constexpr Guid kBeforeEfiBootMilestone = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
constexpr Guid kBootReturnedMilestone = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
// Stays installed while a device that the user picked is being booted.
constexpr Guid kMenuBootProtocol = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

constexpr uint32_t kReadyToBootCode = 0x03051001;
constexpr uint32_t kOptionLoadErrorCode = 0x03051002;
constexpr uint32_t kOptionFailedCode = 0x03051003;

void ReportBootError(BootOrigin origin, uint32_t code) {
  if (origin == BootOrigin::kBootOption) efi::ReportStatusCode(efi::kErrorMajor | efi::kErrorCode, code);
}

void HideCursor() {
  if (gST->conOut) IgnoreError(gST->conOut->EnableCursor(gST->conOut, false));
}

void PrepareLegacyBoot() {
  InvokeHook(HOOK_BEFORE_LEGACY_BOOT);
  RemoveBgrtTable();
}

void PrepareEfiBoot() {
  CloseTimedMessageBox();  // Its timer would put the POST screen back over the loader's.
  InvokeHook(HOOK_BEFORE_EFI_BOOT, ClosePostTimer);
  if (!gRememberedGraphicsMode.empty() && gRememberedGraphicsMode != GetGraphicsResolution()) {
    SetClosestGraphicsMode(gRememberedGraphicsMode);
  }
  SignalProtocolEvent(kBeforeEfiBootMilestone);
  WatchForShellStart();
}

// In a fast boot the platform knows what to start; the path only says what kind of boot to prepare.
Status BootThroughPlatform(const DevicePath& path) {
  if (IsLegacyPath(path)) {
    PrepareLegacyBoot();
  } else {
    PrepareEfiBoot();
  }
  auto* platform = efi::Locate<PlatformBootProtocol>();
  const Status status = platform ? platform->Boot() : EFI_UNSUPPORTED;
  SignalProtocolEvent(kBootReturnedMilestone);
  return status;
}

void LeaveGraphicsMode() {
  auto* control = efi::Locate<efi::ConsoleControl>();
  efi::ScreenMode mode = efi::ScreenMode::kText;
  if (control) IgnoreError(control->GetMode(control, &mode, nullptr, nullptr));
  if (mode != efi::ScreenMode::kGraphics) return;
  IgnoreError(control->SetMode(control, efi::ScreenMode::kText));
  ClearBgrtDisplayedStatus();
}

Status BootLegacyDevice(const DevicePath& path) {
  LeaveGraphicsMode();
  PrepareLegacyBoot();
  efi::LegacyBios* bios = LocateLegacyBios();
  const Status status = bios ? bios->LegacyBoot(bios, path.get(), 0, nullptr) : EFI_NOT_FOUND;
  if (Failed(status)) ReportSecureBootViolation(status);
  InvokeHook(HOOK_AFTER_LEGACY_BOOT);
  SignalProtocolEvent(kBootReturnedMilestone);
  return status;
}

// Nothing is known of what a failed loader left on the console.
void TakeConsoleBack() {
  constexpr size_t kWhiteOnBlack = 0x0F;
  HideCursor();
  if (gST->conOut) IgnoreError(gST->conOut->SetAttribute(gST->conOut, kWhiteOnBlack));
  ClearConsole();
  MarkAllRowsDirty();
}

Status BootEfiImage(const DevicePath& path, ByteSpan loadOptions, BootOrigin origin) {
  const efi::TplGuard applicationLevel(TPL_APPLICATION);
  efi::Handle image = nullptr;
  if (const Status status = LoadBootImage(path, image); Failed(status)) {
    ReportBootError(origin, kOptionLoadErrorCode);
    return status;
  }

  HideCursor();
  if (auto* loaded = efi::Open<efi::LoadedImage>(image)) {
    loaded->loadOptions = loadOptions.empty() ? nullptr : loadOptions.data();
    loaded->loadOptionsSize = static_cast<uint32_t>(loadOptions.size());
  }
  PrepareEfiBoot();
  const Status status = gBS->StartImage(image, nullptr, nullptr);

  StopWatchingForShell();
  InvokeHook(HOOK_AFTER_EFI_BOOT);
  SignalProtocolEvent(kBootReturnedMilestone);
  ClearGraphicsScreen();
  if (Failed(status)) {
    ReportBootError(origin, kOptionFailedCode);
    TakeConsoleBack();
  } else {
    ClearBgrtDisplayedStatus();
  }
  return status;
}

// By value: a loader can open setup, in which the option may be deleted.
Status BootAsCurrentOption(BootOptionRecord option) {
  IgnoreError(efi::WriteValue(kBootCurrent, efi::kBsRt, option.number));
  const Status status = LaunchBootDevicePath(option.path, option.optionalData, BootOrigin::kBootOption);
  IgnoreError(efi::DeleteVariable(kBootCurrent));
  return status;
}

// Tries the file on each device with `protocol` until a launch succeeds.
Status LaunchFromFirstDevice(const Guid& protocol, const DevicePath& file) {
  Status status = EFI_UNSUPPORTED;
  for (const efi::Handle device : efi::HandlesWith(protocol)) {
    DevicePath path = DevicePath::Of(device);
    if (!path.valid()) continue;
    status = LaunchBootDevicePath(path.Append(file), {}, BootOrigin::kFile);
    if (Succeeded(status)) break;
  }
  return status;
}

}  // namespace

void ResetTextScreenSize() {
  constexpr uint64_t kRows = 31;
  constexpr uint64_t kColumns = 100;
  gMaxRows = kRows;
  gMaxCols = kColumns;
}

Status LaunchBootDevicePath(const DevicePath& path, ByteSpan loadOptions, BootOrigin origin) {
  const bool fastBoot = gBootFlowValue == BootFlow::kFastBoot;
  if (fastBoot) gPostStatus = PostStatus::kBooting;  // There is no way back to POST from one.
  const ScopedValue booting(gPostStatus, PostStatus::kBooting);

  efi::SignalEventGroup(efi::kReadyToBootGroup);
  efi::ReportStatusCode(efi::kProgressCode, kReadyToBootCode);
  FreezeHddSecurity();
  if (fastBoot) return BootThroughPlatform(path);

  ResetTextScreenSize();
  return IsLegacyPath(path) ? BootLegacyDevice(path) : BootEfiImage(path, loadOptions, origin);
}

Status LaunchBootOption(uint16_t number, std::span<const uint16_t> restOfOrder) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option) return EFI_NOT_FOUND;
  if (gBootFlowValue != BootFlow::kFastBoot) IgnoreError(SetBbsPrioritiesFromBootOrder(*option, restOfOrder));
  return BootAsCurrentOption(*option);
}

Status BootDeviceFromMenu(uint16_t index) {
  InvokeHook(HOOK_BOOT_MENU_LAUNCH);
  if (gBootOptionList.empty()) return EFI_NOT_FOUND;
  const auto device = FindBootDevice(index);
  if (!device) return EFI_OUT_OF_RESOURCES;
  if (device->option.IsLegacy() && Failed(PrioritizeLegacyDevice(device->option, device->position))) {
    return EFI_UNSUPPORTED;
  }

  efi::Handle announcement = nullptr;
  IgnoreError(efi::Install(announcement, kMenuBootProtocol, nullptr));
  const Status status = BootAsCurrentOption(device->option);
  IgnoreError(gBS->UninstallProtocolInterface(announcement, &kMenuBootProtocol, nullptr));
  return status;
}

Status LaunchFvFileByGuid(const Guid& file) {
  return LaunchFromFirstDevice(efi::FirmwareVolume2::kGuid,
                               DevicePath().Append(efi::NodeKind::kFirmwareFile, BytesOf(file)));
}

Status LaunchFileFromFileSystems(std::u16string_view path) {
  return LaunchFromFirstDevice(efi::SimpleFileSystem::kGuid, DevicePath().AppendFile(path));
}

}  // namespace zentor
