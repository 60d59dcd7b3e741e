// The hot keys of POST, and the timer that looks for them until the POST flow takes over.
#pragma once

#include <cstdint>
#include <vector>

#include "efi/event.h"
#include "include/boot_flow.h"

namespace zentor {

// Lets board code claim a key: a matcher answers with the boot-flow callback to run for it, or null.
using BoardHotKeyMatcher = BootFlowCallback (*)(uint16_t scanCode, char16_t character, uint32_t shiftState);
extern std::vector<BoardHotKeyMatcher> gBoardHotKeyMatchers;

// The built-in handler of HOOK_CHECK_FOR_KEY.
void CheckPostHotKeys();

// Runs HOOK_CHECK_FOR_KEY every `period` for as long as the event lives.
efi::Event PollPostKeysEvery(uint64_t period);

// Checks the keys at once and then twice a second, unless that is under way.
void StartPostKeyTimer();
void ClosePostTimer();

}  // namespace zentor
