// Where POST stands and what the user has asked of it: the state that the POST flow shares with the
// key check, the boot manager, the POST screen and setup.
#pragma once

#include <cstdint>

#include "include/boot_flow.h"
#include "include/protocols/post_manager.h"

namespace zentor {

extern PostStatus gPostStatus;
extern bool gPostMessagesEnabled;
extern uint8_t gPostMessageAttribute;  // 0 keeps the cells' attributes.
extern bool gQuietBoot;                // The logo is shown in place of the text POST screen.

extern BootFlow gBootFlowValue;  // What a hot key or another driver asked for.
extern bool gEnterSetup;
extern bool gStayInSetup;  // The boot flow forbids booting, so setup is entered again whenever it ends.
extern bool gSetupRunning;

// The installed interface. The graphical setup replaces some entries while it runs, so boxes are
// shown through it rather than by calling the engine's own entries.
extern PostManagerProtocol gPostManager;

// The size of the text screen.
inline constexpr uint64_t& gMaxRows = gPostManager.rows;
inline constexpr uint64_t& gMaxCols = gPostManager.columns;

}  // namespace zentor
