// Board-level checks and registers: the processor's identity, PCI configuration space, the legacy
// BIOS region, and the hook handlers that work on them.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "efi/device_path.h"

namespace zentor {

// The processor's family and extended model, and the package it comes in.
struct ProcessorIdentity {
  uint32_t signature = 0;
  uint32_t package = 0;

  bool operator==(const ProcessorIdentity&) const = default;
};
inline constexpr uint32_t kFamily15Signature = 0x00660F00;
inline constexpr uint32_t kFamily17Signature = 0x00800F00;
inline constexpr uint32_t kFamily17GraphicsSignature = 0x00810F00;
inline constexpr uint32_t kDesktopPackage = 2;
ProcessorIdentity ReadProcessorIdentity();
bool IsCpuFamily17Model08();

// The board's processor type code; 0 when the board cannot tell.
uint8_t ReadPlatformTypeByte();

struct PciFunction {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t function = 0;

  bool operator==(const PciFunction&) const = default;
};
// A register's address in the memory-mapped configuration window.
constexpr uint64_t PciConfigAddress(PciFunction at, uint32_t reg) {
  constexpr uint64_t kWindow = 0xF8000000;
  return kWindow + (uint64_t{at.bus} << 20) + ((at.device & 0x1Fu) << 15) + ((at.function & 7u) << 12) + reg;
}

// True when the path leads to an AHCI or NVMe controller that is not part of the chipset.
bool ClassifyStorageController(const efi::DevicePath& path);

// Opening sends reads and writes of E0000-FFFFF to DRAM; closing restores what was there before.
void SetLegacyRegionAccess(bool open);

// HOOK_BEFORE_SETUP_RESET.
void ClearCmosSetupFlag();

// HOOK_QUIET_BOOT_SCREEN: carries out a reset that another driver has asked for.
void ProcessPendingResetRequest();

// HOOK_SETUP_PAGES_READY: keep the processor's settings as they were at setup entry, one handler for
// each processor generation. A copy stays empty on any other processor.
extern Bytes gCpuVariableCopyA;
extern Bytes gCpuVariableCopyB;
void CopyCpuVariableA();
void CopyCpuVariableB();

}  // namespace zentor
