// The standard text form of device paths. The caller frees the text.
#pragma once

#include "efi/device_path.h"

namespace efi {

struct DevicePathToText {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;
  void* convertDeviceNodeToText;
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathNode* path, bool displayOnly,
                                             bool allowShortcuts);
};

}  // namespace efi
