// The name of a device, as the drivers that manage it give it through the component-name protocols.
#pragma once

#include <optional>
#include <string>

#include "efi/types.h"

namespace zentor {

// With a child, the name of that child of the controller. `isChild` is set when it proves to be one.
std::optional<std::u16string> GetControllerDisplayName(efi::Handle controller, efi::Handle child = nullptr,
                                                       bool* isChild = nullptr);

}  // namespace zentor
