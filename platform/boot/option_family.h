// Boot options and driver options are kept, ordered and saved alike. A family names what differs.
#pragma once

#include <string_view>
#include <vector>

#include "efi/variables.h"
#include "include/boot_options.h"
#include "include/setup_variables.h"

namespace zentor {

struct OptionFamily {
  struct RemovedOption {
    size_t listIndex;
    BootOptionRecord record;
  };

  std::vector<BootOptionRecord>& list;
  uint16_t& disabledMarker;
  std::u16string_view prefix;
  efi::VariableName orderVariable;
  efi::VariableName countVariable;
  VariableIndex orderIndex;
  VariableIndex countIndex;

  bool loaded = false;
  // Why the list may lack options that are stored: the variables could not all be listed, or an option could
  // not be read. No order is then rebuilt from the list, as it would drop those options.
  efi::Status unreadable = EFI_SUCCESS;
  std::vector<RemovedOption> removed = {};  // Deleted in setup, but still in NVRAM until the next save.

  BootOptionRecord* Find(uint16_t number) const;
  bool IsHidden(uint16_t number) const;
  // The name that the option of this number is normally stored under.
  std::u16string VariableNameOf(uint16_t number) const;
};

extern OptionFamily gBootOptions;
extern OptionFamily gDriverOptions;

}  // namespace zentor
