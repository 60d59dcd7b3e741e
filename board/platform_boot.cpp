#include "include/protocols/platform_boot.h"

#include "board/board.h"
#include "board/boot_options.h"
#include "board/boot_services.h"
#include "efi/handles.h"

namespace board {
namespace {

efi::Status EFIAPI Boot() {
  Log("board: fast boot");
  const efi::DevicePath loader = FindDefaultLoader();
  if (!loader.valid()) return EFI_NOT_FOUND;
  efi::Handle image = nullptr;
  const efi::Status status = gBS->LoadImage(true, gImageHandle, loader.get(), nullptr, 0, &image);
  return Failed(status) ? status : gBS->StartImage(image, nullptr, nullptr);
}

zentor::PlatformBootProtocol gPlatformBoot = {Boot};

}  // namespace

void InstallPlatformBoot() { IgnoreError(efi::Install(gPlatformBoot)); }

}  // namespace board
