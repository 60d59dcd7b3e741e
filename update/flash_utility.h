// The BIOS flash utility: the page on which the user picks an image from a drive, and the steps that it
// shares with the internet update.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "efi/types.h"

namespace zentor {

struct SetupItemNode;

// What a flash driver says about an image.
struct BiosInfo {
  std::string model;
  std::string major;
  std::string minor;
  std::string date;
};

// The utility's page; null before the first entry.
extern SetupItemNode* gFlashPageTree;

// Shows the utility over the current page. FlashUtilityCommand is the exit command that does so.
efi::Status EnterFlashUtility();
void FlashUtilityCommand();

// The running BIOS, whatever files were verified since. The model is empty without a flash driver.
BiosInfo RunningBiosInfo();

// The image that was verified last.
BiosInfo VerifiedBiosInfo();

// Replaces the flash driver by the one that the file carries, once the platform's own driver has accepted the
// file: EFI_SECURITY_VIOLATION when it does not. Any other failure means that the file is no UEFI BIOS.
efi::Status LoadFlashDriverFromImage(std::span<std::byte> file);

// Asks the installed flash driver whether the file is a proper BIOS.
efi::Status VerifyBiosImage(std::span<std::byte> file);

// LoadFlashDriverFromImage and VerifyBiosImage; a failure is shown in a box.
bool AcceptBiosImage(std::span<std::byte> file);

// Shows the verified image's details on the page, and asks whether to flash it.
void ShowBiosInfoItems();
bool ConfirmBiosUpdate(std::u16string_view firstLine = {});

// Flashes a verified file under the page's progress bar. After a failure `message` says why.
efi::Status FlashBiosImage(std::span<std::byte> file, std::u16string& message);

// Tells the user that the update is done, and resets the system within five seconds.
[[noreturn]] void ResetAfterFlash();

// FlashBiosImage, then ResetAfterFlash. Returns only after a failure, which it has shown in a box.
void FlashAndReset(std::span<std::byte> file);

}  // namespace zentor
