#include "board/on_screen_keyboard.h"

#include <algorithm>
#include <optional>

#include "board/consoles.h"
#include "board/keyboard_picture.h"
#include "efi/handles.h"
#include "include/protocols/on_screen_keyboard.h"
#include "include/protocols/pointer_device.h"

namespace board {
namespace {

using efi::Status;
using Protocol = zentor::OnScreenKeyboardProtocol;

constexpr int kBottomMargin = 2;

struct Keyboard {
  efi::GraphicsOutput* screen = nullptr;
  int left = 0;
  int top = 0;
  KeyboardLayout layout = KeyboardLayout::kLowerCase;
  std::optional<KeyCap> pressed;
};

Keyboard gKeyboard;

void Blt(const Protocol& self, std::vector<uint32_t> pixels, int x, int y, int width, int height) {
  efi::GraphicsOutput* screen = gKeyboard.screen;
  if (!screen || !self.shown) return;
  IgnoreError(screen->Blt(screen, reinterpret_cast<efi::BltPixel*>(pixels.data()),
                          efi::BltOperation::kBufferToVideo, 0, 0, gKeyboard.left + x, gKeyboard.top + y,
                          width, height, 0));
}

void SetLayout(const Protocol& self, KeyboardLayout layout) {
  gKeyboard.layout = layout;
  gKeyboard.pressed.reset();
  if (self.shown) Blt(self, DrawKeyboard(layout), 0, 0, kKeyboardWidth, kKeyboardHeight);
}

void Press(const Protocol& self, const KeyCap& key) {
  gKeyboard.pressed = key;
  Blt(self, DrawKey(key, true), key.left, key.top, key.width, key.height);
}

// Shift holds for one key.
void Release(const Protocol& self, bool onTheKey) {
  const KeyCap key = *gKeyboard.pressed;
  KeyboardLayout next = gKeyboard.layout;
  if (onTheKey && !key.IsShift())
    QueueKey({.scanCode = static_cast<uint16_t>(key.scanCode), .character = key.character});
  if (onTheKey && next != KeyboardLayout::kNumeric) {
    next = key.IsShift() && next == KeyboardLayout::kLowerCase ? KeyboardLayout::kUpperCase
                                                               : KeyboardLayout::kLowerCase;
  }
  SetLayout(self, next);
}

Status EFIAPI SetPointerDevice(Protocol* self, zentor::PointerDeviceProtocol* device) {
  uint32_t screenX = 0;
  uint32_t screenY = 0;
  uint32_t wheel = 0;
  auto button = zentor::PointerButtonCode::kNone;
  const bool inside = device && self->shown &&
                      Succeeded(device->GetPosition(device, &screenX, &screenY, &wheel)) &&
                      Succeeded(device->GetButtonState(device, &button));
  const int x = static_cast<int>(screenX) - gKeyboard.left;
  const int y = static_cast<int>(screenY) - gKeyboard.top;
  const bool down = inside && button == zentor::PointerButtonCode::kLeftDown;
  if (gKeyboard.pressed && !down) {
    Release(*self, inside && gKeyboard.pressed->Contains(x, y));
  } else if (!gKeyboard.pressed && down) {
    for (const KeyCap& key : LayOutKeys(gKeyboard.layout)) {
      if (key.Contains(x, y)) Press(*self, key);
    }
  }
  return EFI_SUCCESS;
}

Status EFIAPI Start(Protocol*) {
  if (!gKeyboard.screen) return EFI_NOT_READY;
  const efi::GraphicsModeInfo& mode = *gKeyboard.screen->mode->info;
  gKeyboard.left = std::max(0, (static_cast<int>(mode.width) - kKeyboardWidth) / 2);
  gKeyboard.top = std::max(0, static_cast<int>(mode.height) - kKeyboardHeight - kBottomMargin);
  return EFI_SUCCESS;
}

Status EFIAPI Show(Protocol* self) {
  self->shown = true;
  SetLayout(*self, gKeyboard.layout);
  return EFI_SUCCESS;
}

Status EFIAPI Hide(Protocol* self) {
  self->shown = false;
  gKeyboard.pressed.reset();
  return EFI_SUCCESS;
}

Status EFIAPI SetMode(Protocol* self, zentor::OnScreenKeyboardMode mode) {
  const KeyboardLayout layout =
      mode == zentor::OnScreenKeyboardMode::kNumeric ? KeyboardLayout::kNumeric : KeyboardLayout::kLowerCase;
  if (layout != gKeyboard.layout) SetLayout(*self, layout);
  return EFI_SUCCESS;
}

Status EFIAPI GetSize(Protocol*, uint32_t* width, uint32_t* height) {
  *width = kKeyboardWidth;
  *height = kKeyboardHeight;
  return EFI_SUCCESS;
}

Status EFIAPI SetPosition(Protocol*, uint32_t, uint32_t top, uint32_t left) {
  gKeyboard.top = static_cast<int>(top);
  gKeyboard.left = static_cast<int>(left);
  return EFI_SUCCESS;
}

Status EFIAPI GetPosition(Protocol*, uint32_t, uint32_t* top, uint32_t* left) {
  *top = gKeyboard.top;
  *left = gKeyboard.left;
  return EFI_SUCCESS;
}

Status EFIAPI SetGraphicsOutput(Protocol*, efi::GraphicsOutput* screen, uint8_t install) {
  gKeyboard.screen = install ? screen : nullptr;
  return EFI_SUCCESS;
}

Status EFIAPI GetPixels(Protocol*, uint32_t** buffer) {
  const std::vector<uint32_t> picture = DrawKeyboard(gKeyboard.layout);
  std::copy(picture.begin(), picture.end(), *buffer);
  return EFI_SUCCESS;
}

Protocol gProtocol = {
    .Start = Start,
    .Show = Show,
    .Hide = Hide,
    .SetMode = SetMode,
    .GetSize = GetSize,
    .SetPosition = SetPosition,
    .GetPosition = GetPosition,
    .SetPointerDevice = SetPointerDevice,
    .Stop = Hide,
    .SetGraphicsOutput = SetGraphicsOutput,
    .GetPixels = GetPixels,
};

}  // namespace

void InstallOnScreenKeyboard() { IgnoreError(efi::Install(gProtocol)); }

}  // namespace board
