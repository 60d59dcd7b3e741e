// The flash driver as the image that a BIOS image file carries.
#include "board/flash_driver.h"
#include "efi/tables.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  board::InstallFlashDriver();
  return EFI_SUCCESS;
}
