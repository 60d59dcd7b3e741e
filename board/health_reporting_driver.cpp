#include "board/board.h"
#include "board/boot_services.h"
#include "efi/handles.h"
#include "efi/protocols/component_name.h"
#include "efi/protocols/driver_health.h"
#include "include/setup_variables.h"

namespace board {
namespace {

// Only there to give the controller a handle.
constexpr efi::Guid kArrayControllerTag = "B7D41E62-58A9-4C03-9F16-E20A7C35D8B4"_guid;

efi::Handle gController = nullptr;
efi::HealthStatus gState = efi::HealthStatus::kRepairRequired;

efi::Status EFIAPI GetHealthStatus(efi::DriverHealth*, efi::Handle controller, efi::Handle child,
                                   efi::HealthStatus* state, efi::HealthMessage** messages,
                                   efi::HiiHandle* form) {
  if (child || (controller && controller != gController)) return EFI_UNSUPPORTED;
  *state = gState;
  if (messages) *messages = nullptr;
  if (form) *form = nullptr;
  return EFI_SUCCESS;
}

efi::Status EFIAPI Repair(efi::DriverHealth*, efi::Handle controller, efi::Handle, void*) {
  if (controller != gController) return EFI_UNSUPPORTED;
  Log("board: array rebuilt");
  gState = efi::HealthStatus::kHealthy;
  return EFI_SUCCESS;
}

efi::Status EFIAPI GetDriverName(efi::ComponentName2*, const char*, const char16_t** name) {
  *name = u"Storage Array Driver";
  return EFI_SUCCESS;
}

efi::Status EFIAPI GetControllerName(efi::ComponentName2*, efi::Handle controller, efi::Handle, const char*,
                                     const char16_t** name) {
  if (controller != gController) return EFI_UNSUPPORTED;
  *name = u"Mirrored Array 1";
  return EFI_SUCCESS;
}

efi::DriverHealth gHealth = {GetHealthStatus, Repair};
efi::ComponentName2 gNames = {GetDriverName, GetControllerName, "en"};

}  // namespace

void InstallHealthReportingDriver() {
  efi::Handle driver = nullptr;
  IgnoreError(efi::Install(gController, kArrayControllerTag, nullptr));
  IgnoreError(efi::Install(driver, gHealth));
  IgnoreError(efi::Install(driver, gNames));

  // The Driver Health form has a row for each driver, the firmware's own included.
  const auto drivers = static_cast<uint16_t>(efi::HandlesWith<efi::DriverHealth>().size());
  IgnoreError(efi::WriteValue(zentor::variables::kHealthDriverCount, efi::kBootServiceAccess, drivers));
}

}  // namespace board
