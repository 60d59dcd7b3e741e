// The codes that exit items, hot keys and the confirmation dialog carry to say how editing ends.
#pragma once

#include <cstdint>

namespace zentor {

enum class ExitCommand : uint16_t {
  EXIT_CMD_NONE = 0,
  EXIT_CMD_SAVE_AND_EXIT = 1,
  EXIT_CMD_EXIT_WITHOUT_SAVING = 2,
  EXIT_CMD_SAVE_CHANGES = 3,
  EXIT_CMD_LOAD_PREVIOUS_VALUES = 4,
  EXIT_CMD_LOAD_OPTIMIZED_DEFAULTS = 5,
  EXIT_CMD_SAVE_USER_DEFAULTS = 6,
  EXIT_CMD_RESTORE_USER_DEFAULTS = 7,
  EXIT_CMD_SAVE_AND_RESET = 9,
  EXIT_CMD_RESET_WITHOUT_SAVING = 10,
  EXIT_CMD_FLASH_UTILITY = 39,
};
using enum ExitCommand;

}  // namespace zentor
