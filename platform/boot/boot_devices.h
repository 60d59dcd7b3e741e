// Finding the option, and the legacy device in it, behind an index of the flattened boot-device list.
#pragma once

#include <optional>

#include "include/boot_options.h"

namespace zentor {

struct BootDevice {
  BootOptionRecord& option;
  size_t position;  // Among the option's legacy devices; 0 for any other option.
};

std::optional<BootDevice> FindBootDevice(uint16_t index);

}  // namespace zentor
