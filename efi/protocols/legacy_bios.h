// The Legacy BIOS protocol of a compatibility support module: its table of boot devices, and booting them.
#pragma once

#include "efi/device_path.h"
#include "efi/types.h"

namespace efi {

// Priorities below these give the boot order.
inline constexpr uint16_t kBbsNeverBoot = 0xFFFC;
inline constexpr uint16_t kBbsLowestPriority = 0xFFFD;
inline constexpr uint16_t kBbsUnprioritized = 0xFFFE;
inline constexpr uint16_t kBbsIgnoreEntry = 0xFFFF;

struct [[gnu::packed]] BbsEntry {
  uint16_t bootPriority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t pciClass;
  uint8_t pciSubClass;
  uint16_t manufacturerOffset;
  uint16_t manufacturerSegment;
  uint16_t deviceType;
  uint16_t statusFlags;
  uint16_t bootHandlerOffset;
  uint16_t bootHandlerSegment;
  uint16_t descriptionOffset;
  uint16_t descriptionSegment;
  uint32_t reservedHandlers[5];
  uint8_t assignedDriveNumber;
  uint32_t diskParameterHandlers[2];
  Handle deviceHandle;  // In the two vendor fields.
};
static_assert(sizeof(BbsEntry) == 69);

// One IDE channel.
struct [[gnu::packed]] HddInfo {
  uint16_t status;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint16_t commandBase;
  uint16_t controlBase;
  uint16_t busMasterBase;
  uint8_t irq;
  uint16_t identify[2][256];
};
static_assert(sizeof(HddInfo) == 1045);

struct LegacyBios {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;
  void* int86;
  void* farCall86;
  void* checkPciRom;
  void* installPciRom;
  Status(EFIAPI* LegacyBoot)(LegacyBios* self, const DevicePathNode* path, uint32_t loadOptionsSize,
                             const void* loadOptions);
  void* updateKeyboardLedStatus;
  Status(EFIAPI* GetBbsInfo)(LegacyBios* self, uint16_t* hddCount, HddInfo** hddInfo, uint16_t* bbsCount,
                             BbsEntry** bbsTable);
};

}  // namespace efi
