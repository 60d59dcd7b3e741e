// The keys of the on-screen keyboard in its two layouts, and their picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "efi/protocols/console.h"

namespace board {

inline constexpr int kKeyboardWidth = 600;
inline constexpr int kKeyboardHeight = 200;

enum class KeyboardLayout { kLowerCase, kUpperCase, kNumeric };

struct KeyCap {
  std::string label;
  char16_t character = 0;  // neither this nor a scan code: Shift
  efi::ScanCode scanCode = efi::ScanCode::kNone;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool IsShift() const { return !character && scanCode == efi::ScanCode::kNone; }
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

std::vector<KeyCap> LayOutKeys(KeyboardLayout layout);

// Opaque pixels, row by row.
std::vector<uint32_t> DrawKey(const KeyCap& key, bool lit);
std::vector<uint32_t> DrawKeyboard(KeyboardLayout layout);

}  // namespace board
