#include "engine/controller_name.h"

#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/component_name.h"

namespace zentor {
namespace {

std::optional<std::u16string> AskDriver(efi::Handle driver, efi::Handle controller, efi::Handle child) {
  using Names = efi::ComponentName2;
  struct Attempt {
    efi::Guid protocol;
    const char* language;
  };
  constexpr Attempt kAttempts[] = {
      {Names::kGuid, "en-US"}, {Names::kGuid, "en"}, {Names::kVersion1Guid, "eng"}};
  for (const Attempt& attempt : kAttempts) {
    auto* names = static_cast<Names*>(efi::OpenInterface(driver, attempt.protocol));
    const char16_t* name = nullptr;
    if (names && Succeeded(names->GetControllerName(names, controller, child, attempt.language, &name)) &&
        name)
      return name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> GetControllerDisplayName(efi::Handle controller, efi::Handle child,
                                                       bool* isChild) {
  for (const efi::Guid& protocol : efi::ProtocolsOn(controller)) {
    // Its users are partition and file-system drivers, which name themselves rather than the device.
    if (protocol == efi::DiskIo::kGuid) continue;
    for (const efi::OpenProtocolEntry& user : efi::UsersOf(controller, protocol)) {
      const bool manages = child ? (user.attributes & efi::kOpenByChildController) && user.controller == child
                                 : user.attributes & efi::kOpenByDriver;
      if (!manages) continue;
      if (child && isChild) *isChild = true;
      if (auto name = AskDriver(user.agent, controller, child)) return name;
    }
  }
  return std::nullopt;
}

}  // namespace zentor
