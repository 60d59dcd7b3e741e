// The protocol of the platform's on-screen keyboard, a driver that draws itself through a Graphics
// Output interface and reads a pointer device. Setup gives it substitutes for both.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/protocols/graphics_output.h"
#include "efi/types.h"

namespace zentor {

struct PointerDeviceProtocol;

enum class OnScreenKeyboardMode : uint32_t { kNone = 0, kNumeric = 1, kFull = 3 };

struct OnScreenKeyboardProtocol {
  static constexpr efi::Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;
  using Self = OnScreenKeyboardProtocol;

  efi::Status(EFIAPI* Start)(Self*);
  void* unused1[2];
  efi::Status(EFIAPI* Show)(Self*);
  efi::Status(EFIAPI* Hide)(Self*);
  void* unused5[2];
  efi::Status(EFIAPI* SetMode)(Self*, OnScreenKeyboardMode mode);
  efi::Status(EFIAPI* GetSize)(Self*, uint32_t* width, uint32_t* height);
  // `anchor` is 0: the position is that of the top left corner, on the screen.
  efi::Status(EFIAPI* SetPosition)(Self*, uint32_t anchor, uint32_t top, uint32_t left);
  efi::Status(EFIAPI* GetPosition)(Self*, uint32_t anchor, uint32_t* top, uint32_t* left);
  efi::Status(EFIAPI* SetPointerDevice)(Self*, PointerDeviceProtocol* device);  // null withdraws it
  uint8_t shown;
  efi::Status(EFIAPI* Stop)(Self*);
  efi::Status(EFIAPI* SetGraphicsOutput)(Self*, efi::GraphicsOutput* gop, uint8_t install);
  void* unused15;
  // Fills the caller's buffer with width x height pixels.
  efi::Status(EFIAPI* GetPixels)(Self*, uint32_t** buffer);
};
static_assert(offsetof(OnScreenKeyboardProtocol, GetSize) == 0x40);
static_assert(offsetof(OnScreenKeyboardProtocol, GetPixels) == 0x80);

}  // namespace zentor
