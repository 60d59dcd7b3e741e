// The protocol through which a platform's storage driver offers the ATA security feature of one drive,
// and the markers with which it and this driver take turns at POST.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

// Installed by the storage driver once a controller's drives can be asked.
inline constexpr efi::Guid kHddSecurityReadyGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// Our answers: on each of those handles, and once for the whole system, after every round of prompts.
inline constexpr efi::Guid kHddControllerHandledGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr efi::Guid kHddsUnlockedGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

enum class HddPasswordKind : uint16_t { kUser = 0, kMaster = 1 };
enum class HddBus : uint32_t { kIde = 0, kAhci = 1, kNvme = 2 };

// Upper-case ASCII, padded with zeros.
struct HddPassword {
  char text[33];
};

struct HddSecurityProtocol;

// What this driver knows of a drive. The storage driver is shown the whole array.
struct HddSecurityDeviceRecord {
  HddSecurityProtocol* security;
  efi::HiiHandle strings;
  uint16_t modelId;
  uint16_t promptId;
  bool locked;
  bool masterUnlocked;
  bool prompted;
  HddPassword keptPassword;  // The last one that the drive accepted.
  efi::Handle handle;
};
static_assert(sizeof(HddSecurityDeviceRecord) == 64);

struct HddSecurityProtocol {
  static constexpr efi::Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // Status bits.
  static constexpr uint16_t kSupported = 0x01, kEnabled = 0x02, kLocked = 0x04, kFrozen = 0x08,
                            kAttemptsUsedUp = 0x10;
  // Password flags.
  static constexpr uint32_t kMasterInstalled = 1 << 16, kUserInstalled = 1 << 17;

  efi::Status(EFIAPI* GetStatus)(HddSecurityProtocol* self, uint16_t* status);
  efi::Status(EFIAPI* SetPassword)(HddSecurityProtocol* self, HddPasswordKind kind,
                                   const HddPassword* password, uint16_t revision);
  efi::Status(EFIAPI* Unlock)(HddSecurityProtocol* self, HddPasswordKind kind, const HddPassword* password);
  efi::Status(EFIAPI* DisablePassword)(HddSecurityProtocol* self, HddPasswordKind kind,
                                       const HddPassword* password);
  efi::Status(EFIAPI* Freeze)(HddSecurityProtocol* self);
  void* eraseUnit;
  efi::Status(EFIAPI* GetPasswordFlags)(HddSecurityProtocol* self, uint32_t* flags);
  const void* busRecord;  // The storage driver's own record of the drive, which leads to its model text.
  HddBus bus;
  const uint16_t* driveCount;
  HddSecurityDeviceRecord* const* drives;
};
static_assert(offsetof(HddSecurityProtocol, bus) == 64 && sizeof(HddSecurityProtocol) == 88);

// The offsets of the pointers that lead from `busRecord` to the model text.
inline constexpr size_t kIdeModelPath[] = {0x2A0, 8};
inline constexpr size_t kAhciModelPath[] = {0x228, 8};
inline constexpr size_t kNvmeModelPath[] = {0x28, 0x178, 8};
inline constexpr size_t kHddModelLength = 40;

}  // namespace zentor
