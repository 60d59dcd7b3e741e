// Runs the handlers that the build lists for a hook, in their order. A hook's built-in default runs
// only when the table lacks the hook altogether.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "engine/value_cache.h"
#include "include/hook_ids.h"
#include "include/key_action.h"
#include "include/message_record.h"

namespace zentor {

// Text-mode colours: foregrounds in the low nibble, backgrounds in the high one.
struct UiColors {
  uint8_t background, foreground;
  uint8_t secondaryBackground, secondaryForeground;
  uint8_t selectedBackground, selectedForeground;
  uint8_t unselectedBackground, unselectedForeground;
  uint8_t labelBackground, labelForeground;
  uint8_t unselectedLabelForeground;
  uint8_t editBackground, editForeground;
  uint8_t popupForeground, popupBackground;
};

using PlainHandler = void (*)();
using SecurityCheckHandler = bool (*)();
using KeyMapHandler = KeyAction (*)(KeyActionRecord key);
using PointerMapHandler = KeyAction (*)(ClickType click);
using PasswordEncodeHandler = void (*)(std::span<std::byte> field);
using ColorsHandler = void (*)(UiColors& colors);
using LoadDefaultsHandler = void (*)(const ValueCache& defaults, std::optional<Confirmation> question);

using HookHandler = std::variant<PlainHandler, SecurityCheckHandler, KeyMapHandler, PointerMapHandler,
                                 PasswordEncodeHandler, ColorsHandler, LoadDefaultsHandler>;

struct HookEntry {
  HookId id;
  std::span<const HookHandler> handlers;
};

// Filled in by the driver's wiring.
extern std::span<const HookEntry> gHookTable;

// For the hooks without arguments or results.
void InvokeHook(HookId id, PlainHandler builtIn = nullptr);

// The hook points of the others; the two that map input are in include/key_action.h.
void PollPostKeysHook();
bool RunPostSecurityHook();
void RunPasswordEncodeHook(std::span<std::byte> field);
UiColors QueryUiColors();
void RunLoadDefaultsHook(const ValueCache& defaults, std::optional<Confirmation> question = {});

// The built-in handler of HOOK_GET_COLORS.
void GetUiColors(UiColors& colors);

}  // namespace zentor
