#include "platform/boot/boot_now_list.h"

#include "engine/value_cache.h"
#include "include/boot_options.h"
#include "include/frontend_services.h"
#include "platform/boot/launch.h"

namespace zentor {

std::vector<BootNowEntry> gBootNowList;

Status BuildBootNowList() {
  constexpr uint16_t kCountWhenUnknown = 2;
  OnSetupEnter();
  IgnoreError(efi::WriteValue(variables::kBootDeviceCount, efi::kBootServiceAccess, CountBootDevices()));
  if (const Status status = LoadVariableCache(); Failed(status)) return status;
  ResetTextScreenSize();

  const uint16_t count = efi::ReadValue<uint16_t>(variables::kBootDeviceCount).value_or(kCountWhenUnknown);
  gBootNowList.clear();
  for (uint16_t index = 0; index < count; ++index) gBootNowList.push_back({GetBootDeviceName(index), index});
  return EFI_SUCCESS;
}

}  // namespace zentor
