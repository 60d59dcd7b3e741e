// The text UI's input: one pending action at a time, which is a key, a count of 0.1 s ticks or a mouse click.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "efi/event.h"
#include "include/key_action.h"
#include "include/post_boxes.h"

namespace zentor {

enum class ActionType : uint16_t { kNone = 0, kKey = 1, kTimer = 2, kMouse = 3 };

struct PointerEvent {
  int row = 0;
  int column = 0;
  ClickType click = ClickType::kNone;
};

struct ActionData {
  ActionType type = ActionType::kNone;
  KeyActionRecord key;   // of kKey
  uint32_t ticks = 0;    // of kTimer
  PointerEvent pointer;  // of kMouse; filled in by whoever polls a pointer

  void Clear() { *this = {}; }

  // What the key or the click stands for; KEY_ACTION_NONE for a tick.
  KeyAction Meaning() const;

  // Whether this is that key, with those modifiers.
  bool Matches(const BoxHotKey& hotKey) const;

  BoxHotKey AsHotKey() const { return {key.scanCode, key.character, key.shiftState}; }
};

// An ActionData that fills itself from the keyboard and from a tick timer of its own.
class ActionSource : public ActionData {
 public:
  // A box that asks takes only the keys struck after it appeared; one that reports what was struck while
  // it was shown keeps them.
  enum class QueuedKeys { kDropped, kKept };
  explicit ActionSource(QueuedKeys queued = QueuedKeys::kDropped);
  ActionSource(const ActionSource&) = delete;

  // Keeps a pending action; else takes the ticks that have passed; else waits 50 ms for a key.
  // EFI_UNSUPPORTED when nothing came.
  Status GetAction();

  // Drops the pending action and gets another. False when nothing came.
  bool Next();

 private:
  static void EFIAPI CountTick(efi::EventHandle, void* source);

  volatile uint32_t elapsedTicks_ = 0;
  efi::Event timer_;
};

// Caps Lock, Num Lock, Scroll Lock, or a key with neither a scan code nor a character.
bool IsLockOrModifierKey(const KeyActionRecord& key);

// Forgets the keys struck so far, the one read ahead too, for a box that opens inside a loop that keeps them.
void DropTypedAhead();

// Reads one key and drops the repeats queued behind it. EFI_NOT_READY when none comes in time.
// It polls, because boxes may be shown at a raised priority, where WaitForEvent is not allowed.
Status ReadKeyWithTimeout(KeyActionRecord& key, unsigned milliseconds);

// Waits for as long as it takes, having dropped the keys typed ahead.
KeyActionRecord WaitForFreshKey();

}  // namespace zentor
