// What the firmware knows about a loaded image: where it came from, where it lies and its load options.
#pragma once

#include "efi/tables.h"

namespace efi {

struct LoadedImage {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;
  uint32_t revision;
  Handle parentHandle;
  SystemTable* systemTable;
  Handle deviceHandle;
  const DevicePathNode* filePath;
  void* reserved;
  uint32_t loadOptionsSize;
  const void* loadOptions;
  void* imageBase;
  uint64_t imageSize;
  MemoryType codeType;
  MemoryType dataType;
  Status(EFIAPI* Unload)(Handle image);
};
static_assert(sizeof(LoadedImage) == 96);

}  // namespace efi
