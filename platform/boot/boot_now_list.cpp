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
  const bool written =
      !Failed(efi::WriteValue(variables::kBootDeviceCount, efi::kBootServiceAccess, CountBootDevices()));
  if (const Status status = LoadVariableCache(); Failed(status)) return status;
  ResetTextScreenSize();

  // A count that was written but cannot be read back, or whose write was refused, is the one meant: what the
  // store kept in its place is not this one.
  const efi::Stored<uint16_t> stored = efi::ReadStoredValue<uint16_t>(variables::kBootDeviceCount);
  const uint16_t count = !written || stored.unreadable() ? CountBootDevices()
                         : stored.found()                ? stored.value()
                                                         : kCountWhenUnknown;
  gBootNowList.clear();
  for (uint16_t index = 0; index < count; ++index) gBootNowList.push_back({GetBootDeviceName(index), index});
  return EFI_SUCCESS;
}

}  // namespace zentor
