// The DXE services table, as far as it serves to add a firmware volume and start the drivers in it.
#pragma once

#include "efi/tables.h"

namespace efi {

struct DxeServices {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;
  TableHeader header;
  void* addressSpaceServices[13];
  Status(EFIAPI* Dispatch)();
  void* schedule;
  void* trust;
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};

}  // namespace efi
