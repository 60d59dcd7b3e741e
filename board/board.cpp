/*
 * Takes the board from power-on to the setup driver. PowerOn connects the devices and installs the
 * board's own drivers, so that their protocols are there before anything from setup's firmware
 * volume starts. It then passes the volume to the DXE services, has the drivers in it dispatched
 * and calls the handshake of the post manager protocol.
 */
#include "board/board.h"

#include "base/format.h"
#include "board/boot_options.h"
#include "board/boot_services.h"
#include "board/consoles.h"
#include "board/dram_profiles.h"
#include "board/fan_chip.h"
#include "board/fan_optimizer.h"
#include "board/flash_chip.h"
#include "board/flash_driver.h"
#include "board/global_variables.h"
#include "board/identity.h"
#include "board/image_resources.h"
#include "board/information.h"
#include "board/languages.h"
#include "board/main_form_driver.h"
#include "board/network_services.h"
#include "board/on_screen_keyboard.h"
#include "board/pointer_device.h"
#include "board/security_services.h"
#include "efi/dxe_services.h"
#include "efi/handles.h"
#include "include/protocols/post_manager.h"

namespace board {
namespace {

// In the order of their start.
// clang-format off
constexpr void (*kDrivers[])() = {
    InstallGlobalVariables,
    InstallConsoleControl,
    InstallExtendedKeys,
    HideShortScreenModes,
    InstallConsoleGlyphs,
    InstallPointerDevice,
    InstallImageResources,
    InstallOnScreenKeyboard,
    InstallFanChip,
    InstallFanOptimizer,
    InstallDramProfiles,
    InstallInventory,
    InstallSensors,
    InstallSecurityServices,
    InstallDriveSecurity,
    InstallMainFormDriver,
    InstallHealthReportingDriver,
    InstallSataBus,
    InstallIpConfiguration,
    InstallRest,
    InstallVersionProtocol,
    InstallFlashChip,
    InstallFlashDriver,
    RefreshBootOptions,
    InstallLegacyBios,
    InstallPlatformBoot,
};
// clang-format on

efi::DxeServices* DxeServices() {
  // AddVolume is the step that deals with a missing table. DispatchDrivers uses the pointer as it
  // is and therefore has to come after an AddVolume that succeeded.
  return static_cast<efi::DxeServices*>(efi::FindConfigurationTable(efi::DxeServices::kGuid));
}

}  // namespace

// While this is null, Log drops its lines.
void (*gLogSink)(std::string_view line) = nullptr;

void Log(std::string_view line) {
  if (gLogSink) gLogSink(line);
}

void ConnectDevices() {
  // The last argument makes it recursive, so that it also reaches what a controller brings forth,
  // such as the partitions of a disk. A handle with nothing to connect gives an error, which does
  // not matter here.
  for (const efi::Handle handle : efi::AllHandles())
    IgnoreError(gBS->ConnectController(handle, nullptr, nullptr, true));
}

// Needs the devices connected: RefreshBootOptions, one of the entries, looks for file systems on
// the volumes.
void InstallDrivers() {
  for (const auto install : kDrivers) install();
}

efi::Status AddVolume(efi::ByteSpan volume) {
  efi::Handle handle = nullptr;
  return DxeServices() ? DxeServices()->ProcessFirmwareVolume(volume.data(), volume.size(), &handle)
                       : EFI_UNSUPPORTED;
}

efi::Status DispatchDrivers() {
  Log("board: dispatching");
  return DxeServices()->Dispatch();
}

efi::Status HandOverToSetup() {
  // Looked up only now, after the dispatch. Without it nothing is printed and the caller gets
  // EFI_NOT_FOUND.
  auto* postManager = efi::Locate<zentor::PostManagerProtocol>();
  if (!postManager) return EFI_NOT_FOUND;
  PrintSignOn();
  Log("board: handshake");
  return postManager->Handshake();
}

efi::Status PowerOn(efi::ByteSpan setupVolume) {
  ConnectDevices();
  InstallDrivers();
  efi::Status status = AddVolume(setupVolume);
  // The first failure skips the steps that remain, and its status is the one logged and returned.
  if (Succeeded(status)) status = DispatchDrivers();
  if (Succeeded(status)) status = HandOverToSetup();
  Log(zentor::Format("board: setup returned %r", status));
  return status;
}

}  // namespace board
