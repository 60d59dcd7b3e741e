// The keyboard behind Simple Text Input and Simple Text Input Ex. A read that finds no key takes 10 ms.
#pragma once

#include "efi/protocols/console.h"

namespace sim {

// A character or a scan code, with any of efi::kLeftShift and the like.
struct Key {
  Key(char16_t character, uint32_t modifiers = 0)
      : key{efi::ScanCode::kNone, character}, modifiers(modifiers) {}
  Key(efi::ScanCode scanCode, uint32_t modifiers = 0) : key{scanCode, 0}, modifiers(modifiers) {}

  efi::InputKey key;
  uint32_t modifiers;
};

inline constexpr char16_t kEnter = u'\r';
inline constexpr char16_t kTab = u'\t';
inline constexpr char16_t kBackspace = u'\b';

void QueueKey(Key key);
bool HasQueuedKeys();

}  // namespace sim
