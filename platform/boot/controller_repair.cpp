/*
 * Finds the driver that reports on a controller's health, lets it repair the controller if its
 * report asks for that, and judges by the state reported afterwards. RepairBootDeviceController
 * runs the sequence: FindHealthProtocol picks the protocol instance, walking the open-protocol
 * records only for one on the controller's own handle, and StateOf puts the question both before
 * and after the repair.
 */
#include "platform/boot/controller_repair.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "efi/handles.h"
#include "efi/protocols/driver_health.h"
#include "efi/protocols/hii.h"

namespace zentor {
namespace {

using efi::Handle;
using efi::HealthStatus;

// Whether the chain of drivers and children that use `handle` leads to `controller`.
bool IsChildOfController(Handle handle, Handle controller, std::vector<Handle>& visited) {
  // Handles can use each other in a circle, so one seen before ends the walk. The list is shared
  // by all starting handles, as one that led nowhere need not be followed again.
  if (std::ranges::count(visited, handle) > 0) return false;
  visited.push_back(handle);
  for (const Guid& protocol : efi::ProtocolsOn(handle)) {
    for (const efi::OpenProtocolEntry& user : efi::UsersOf(handle, protocol)) {
      // Other opens, such as a plain lookup of the protocol, do not tie the handles together.
      if (!(user.attributes & (efi::kOpenByDriver | efi::kOpenByChildController))) continue;
      if (user.agent == controller || user.controller == controller) return true;
      if (IsChildOfController(user.agent, controller, visited)) return true;
    }
  }
  return false;
}

bool IsControllerInDriverHealth(Handle controller) {
  std::vector<Handle> visited;
  return std::ranges::any_of(efi::HandlesWith<efi::DriverHealth>(),
                             [&](Handle handle) { return IsChildOfController(handle, controller, visited); });
}

std::optional<HealthStatus> StateOf(efi::DriverHealth& health, Handle controller) {
  HealthStatus state{};
  if (Failed(health.GetHealthStatus(&health, controller, nullptr, &state, nullptr, nullptr)))
    return std::nullopt;
  return state;
}

// The protocol's usual place is the handle of a driver, which answers only for the controllers it manages.
efi::DriverHealth* FindHealthProtocol(Handle controller) {
  auto* own = efi::Open<efi::DriverHealth>(controller);
  if (own && IsControllerInDriverHealth(controller)) return own;
  for (const Handle driver : efi::HandlesWith<efi::DriverHealth>()) {
    auto* health = efi::Open<efi::DriverHealth>(driver);
    // A driver that fails the query does not speak for this controller, so the search goes on.
    if (driver != controller && health && StateOf(*health, controller)) return health;
  }
  return nullptr;
}

}  // namespace

Status RepairBootDeviceController(const efi::DevicePath& path) {
  const Handle controller = path.Locate(efi::DevicePathNode::kGuid);
  if (!controller) return EFI_NOT_FOUND;
  efi::DriverHealth* health = FindHealthProtocol(controller);
  if (!health) return EFI_UNSUPPORTED;
  if (!efi::Locate<efi::FormBrowser2>()) return EFI_NOT_FOUND;

  if (StateOf(*health, controller) == HealthStatus::kRepairRequired &&
      Failed(health->Repair(health, controller, nullptr, nullptr))) {
    return EFI_UNSUPPORTED;
  }
  // Asked afresh, because a repair may end in another state. No answer equals no state, so it
  // counts as unsupported, as does a controller that now needs a reboot.
  return StateOf(*health, controller) == HealthStatus::kHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace zentor
