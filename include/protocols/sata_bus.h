// The platform SATA driver's view of one controller: the drives on it, and sending them a command.
// Only the members that setup uses are named.
#pragma once

#include <cstddef>

#include "efi/types.h"

namespace zentor {

struct SataDeviceLink {
  SataDeviceLink* next;
  SataDeviceLink* previous;
};

struct [[gnu::packed]] SataDevice {
  uint8_t driverData[35];
  uint16_t identify[256];
  uint8_t moreDriverData[373];
  SataDeviceLink link;
};
static_assert(offsetof(SataDevice, link) == 920);

struct [[gnu::packed]] AtaCommandBlock {
  uint8_t transfer[12];
  uint8_t features;
  uint8_t featuresHigh;
  uint16_t sectorCount;
  uint8_t address[7];
  uint8_t command;
  uint8_t reserved[25];
};
static_assert(sizeof(AtaCommandBlock) == 49 && offsetof(AtaCommandBlock, command) == 23);

struct SataBusProtocol {
  static constexpr efi::Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;
  uint8_t driverData[88];
  SataDeviceLink* firstDevice;  // The list ends with a null link.
  uint8_t moreDriverData[80];
  efi::Status(EFIAPI* ExecuteNonDataCommand)(SataDevice* device, const AtaCommandBlock* command);
};
static_assert(offsetof(SataBusProtocol, ExecuteNonDataCommand) == 176);

}  // namespace zentor
