// The built-in mappings from keys and clicks to key actions, and the table of the graphical setup's
// hot keys.
#pragma once

#include <span>

#include "include/key_action.h"

namespace zentor {

// The built-in handlers of HOOK_KEY_TO_ACTION and HOOK_POINTER_TO_ACTION.
KeyAction MapKeyByKeyMap(KeyActionRecord key);
KeyAction MapPointerByType(ClickType click);

// A hot key is a key without a character, pressed without modifiers.
struct GuiHotKey {
  efi::ScanCode scanCode;
  void (*handler)();
};

// Filled in by the driver's wiring.
extern const std::span<const GuiHotKey> kGuiHotKeyTable;

}  // namespace zentor
