// The platform's flash driver, of which every BIOS image carries a copy, and the log that records each flash.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

// The file of a BIOS image that holds the flash driver.
inline constexpr efi::Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// A BIOS image file may start with this header.
struct [[gnu::packed]] BiosCapsuleHeader {
  static constexpr efi::Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  efi::Guid guid;
  uint32_t headerSize;
  uint32_t flags;
  uint32_t fileSize;
  uint16_t imageOffset;
};
static_assert(sizeof(BiosCapsuleHeader) == 30);

// The texts are ASCII. They describe the running BIOS at first, and later the image that was verified last.
struct [[gnu::packed]] BiosFlashData {
  std::byte driverUse0[25];
  const char* major;
  const char* minor;
  std::byte driverUse1[8];
  const char* date;
  std::byte driverUse2[4];
  uint32_t* flags;
  uint32_t* progress;  // counted down to 0 while flashing
  const char* model;
  const char* errorText;
};
static_assert(offsetof(BiosFlashData, flags) == 61 && offsetof(BiosFlashData, errorText) == 85);

// Both entries take the start of the file and no size, and give 0 for success. The caller vouches that the
// lengths that the file declares lie inside it.
struct BiosFlashProtocol {
  static constexpr efi::Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

  // What the caller stores in the flag word before each call, and passes as `mode`.
  static constexpr uint32_t kUpdateFlags = 0x40101;
  static constexpr size_t kUpdateMode = 16;

  using ProgressCallback = void(EFIAPI*)();

  uint64_t driverUse;
  BiosFlashData* data;
  uint32_t(EFIAPI* Flash)(void* file, ProgressCallback progress, size_t mode);
  uint32_t(EFIAPI* Verify)(void* file, ProgressCallback progress, size_t mode, BiosFlashProtocol* self);
};

// It has the GUID of console control, whose third entry serves both.
struct FlashEventLogProtocol {
  static constexpr efi::Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  void* consoleEntries[2];
  efi::Status(EFIAPI* Log)(FlashEventLogProtocol* self, const char16_t* tool);
};

}  // namespace zentor
