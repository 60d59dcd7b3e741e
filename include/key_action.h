// Keys as every input path sees them: the record the console delivers, the engine key actions that
// records map to, and the calls that read and map them.
#pragma once

#include <cstdint>

#include "efi/protocols/console.h"

namespace zentor {

enum class KeyAction : uint32_t {
  KEY_ACTION_NONE = 0,
  KEY_ACTION_LEFT = 1,
  KEY_ACTION_RIGHT = 2,
  KEY_ACTION_UP = 3,
  KEY_ACTION_DOWN = 4,
  KEY_ACTION_PAGE_UP = 5,
  KEY_ACTION_PAGE_DOWN = 6,
  KEY_ACTION_TAB = 7,
  KEY_ACTION_SHIFT_TAB = 8,
  KEY_ACTION_ENTER = 9,
  KEY_ACTION_PLUS = 10,
  KEY_ACTION_MINUS = 11,
  KEY_ACTION_BACKSPACE = 12,
  KEY_ACTION_ESC = 13,
  KEY_ACTION_LETTER = 14,
  KEY_ACTION_DIGIT = 15,
  KEY_ACTION_LETTER_K = 16,
  KEY_ACTION_LETTER_M = 17,
  KEY_ACTION_HOME = 18,
  KEY_ACTION_END = 19,
  KEY_ACTION_LEFT_CLICK = 20,
  KEY_ACTION_LEFT_DOWN = 21,
  KEY_ACTION_LEFT_UP = 22,
  KEY_ACTION_SPACE = 24,
};
using enum KeyAction;

// Shift-state bits. In a wanted state, both bits of a pair mean "either side".
inline constexpr uint32_t kEitherShift = 0x03;
inline constexpr uint32_t kEitherControl = 0x0C;
inline constexpr uint32_t kEitherAlt = 0x30;
inline constexpr uint32_t kEitherLogo = 0xC0;
inline constexpr uint8_t kToggleStateExposed = 0x40;

// One key stroke, laid out as the console's extended key protocol delivers it.
struct KeyActionRecord {
  uint16_t scanCode = 0;
  char16_t character = 0;
  uint32_t shiftState = 0;
  uint8_t toggleState = 0;
  uint8_t reserved[3] = {};
  uint32_t physicalKey = 0;
  uint8_t keyboardData[4] = {};

  bool Is(efi::ScanCode code) const { return scanCode == static_cast<uint16_t>(code); }
  // A modifier or lock key changed and no key was struck.
  bool IsStateChangeOnly() const { return (toggleState & kToggleStateExposed) && !scanCode && !character; }
  // What a held key repeats: the same key with the same modifiers.
  bool IsSameKeyAs(const KeyActionRecord& other) const {
    return scanCode == other.scanCode && character == other.character && shiftState == other.shiftState;
  }
  // A repeat that may be dropped so that a held key cannot run ahead of the screen. A character is never
  // one: a double letter comes as fast as a repeat, and a text or a password must keep it.
  bool IsDroppableRepeatOf(const KeyActionRecord& other) const {
    return IsSameKeyAs(other) && character < u' ';
  }
};
static_assert(sizeof(KeyActionRecord) == 20);

enum class ClickType : uint32_t {
  kNone = 0,
  kRightClick = 1,
  kLeftClick = 2,
  kLeftDoubleClick = 4,
  kLeftDown = 6,
  kLeftUp = 9,
};

// Reads one record without waiting, through the best key protocol that the console has.
// EFI_NOT_READY when no key is waiting.
efi::Status ReadKeyRecord(KeyActionRecord& key);

// Throws away the keys that are waiting, so that a question that is about to be asked takes only keys
// struck after it appeared.
void DropQueuedKeys();

bool MatchShiftState(uint32_t actual, uint32_t wanted);

// The hook points of HOOK_KEY_TO_ACTION and HOOK_POINTER_TO_ACTION.
KeyAction MapKeyToAction(const KeyActionRecord& key);
KeyAction MapPointerToAction(ClickType click);

// Runs every row of the graphical setup's hot-key table that `key` matches. Never consumes the key,
// so the result is always false.
bool DispatchGuiHotKey(const KeyActionRecord& key);

}  // namespace zentor
