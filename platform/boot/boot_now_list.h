// The boot-now list: the flattened boot devices as they stood when a boot menu was opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "efi/types.h"

namespace zentor {

struct BootNowEntry {
  // The option's own text, so good only until an option is deleted. Null for a hidden option.
  std::u16string* name = nullptr;
  uint16_t index = 0;
};
extern std::vector<BootNowEntry> gBootNowList;

// Asks for the setup password if need be, reloads the value cache and rebuilds gBootNowList.
efi::Status BuildBootNowList();

}  // namespace zentor
