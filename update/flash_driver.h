// Deals with the flash driver. An image is flashed by the driver that it carries, but that code is only run
// once the platform's own, resident driver has accepted the image.
#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace zentor {

struct BiosInfo {
  std::string model;
  std::string major;  // the version is these two parts joined
  std::string minor;
  std::string date;
};

// The running BIOS, whatever files were verified since. The model is empty without a flash driver.
BiosInfo RunningBiosInfo();

// The image that was verified last.
BiosInfo VerifiedBiosInfo();

// Replaces the installed flash driver by the one in the file; after a failure the earlier one is still there.
// EFI_SECURITY_VIOLATION: the file is not a proper BIOS. Any other failure: it is no UEFI BIOS at all.
Status LoadFlashDriverFromImage(MutableByteSpan file);

// These two hand the file to the driver without its size, so it must have passed LoadFlashDriverFromImage.
Status VerifyBiosImage(MutableByteSpan file);

// What a flash that failed left behind.
struct FlashFailure {
  std::u16string reason;       // the driver's error text
  bool partlyWritten = false;  // this or an earlier attempt stopped with blocks written
};

// After a failure `failure` says why; EFI_NOT_FOUND when there is no driver.
using FlashProgress = void (*)(uint32_t done, uint32_t total);
Status WriteBiosImage(MutableByteSpan file, FlashProgress report, FlashFailure& failure);

// Whether a flash stopped with blocks written and none has succeeded since.
bool IsChipPartlyWritten();

// Tells the platform's event log, if there is one, that this utility is flashing.
void LogFlashEvent();

}  // namespace zentor
