// The hot keys of POST, and the timer that looks for them until the POST flow takes over.
#pragma once

#include <cstdint>
#include <vector>

#include "include/boot_flow.h"

namespace zentor {

// Lets board code claim a key: a matcher answers with the boot-flow callback to run for it, or null.
using BoardHotKeyMatcher = BootFlowCallback (*)(uint16_t scanCode, char16_t character, uint32_t shiftState);
extern std::vector<BoardHotKeyMatcher> gBoardHotKeyMatchers;

// The built-in handler of HOOK_CHECK_FOR_KEY.
void CheckPostHotKeys();

// Starts polling the keys, unless that is under way; StartPostKeyTimer checks them at once as well.
void StartPostKeyTimer();
void ClosePostTimer();

}  // namespace zentor
