// The platform's pointing device, in screen pixels. The graphical setup does not start without it.
// Members are found by position; those that setup has no use for are only kept in place.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

// Any other code means that no button is down.
enum class PointerButtonCode : uint32_t {
  kNone = 0,
  kRightDown = 1,
  kThirdDown = 4,
  kLeftDown = 6,
  kWheelUp = 7,
  kWheelDown = 10,
};

enum class PointerScreenMode : uint32_t { kGraphics = 3 };
enum class PointerPolling : uint32_t { kSuspended = 0, kActive = 2 };

struct PointerDeviceProtocol {
  static constexpr efi::Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
  using Self = PointerDeviceProtocol;

  uint8_t present;
  efi::Status(EFIAPI* Refresh)(Self*);  // before every reading
  efi::Status(EFIAPI* SetRange)(Self*, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  efi::Status(EFIAPI* Start)(Self*);
  efi::Status(EFIAPI* Stop)(Self*);
  void* reserved5;
  efi::Status(EFIAPI* GetPosition)(Self*, uint32_t* x, uint32_t* y, uint32_t* z);
  void* reserved7;
  efi::Status(EFIAPI* Initialize)(Self*, PointerScreenMode mode);
  efi::Status(EFIAPI* GetButtonState)(Self*, PointerButtonCode* code);
  void* reserved10[2];
  efi::Status(EFIAPI* Release)(Self*);
  void* reserved13[3];
  efi::Status(EFIAPI* SetPolling)(Self*, PointerPolling polling);
  void* reserved17[2];
  uint8_t(EFIAPI* IsBusy)(Self*);       // the user is moving it or holding a button
  efi::Status(EFIAPI* Service)(Self*);  // once in every pass of setup's main loop
};
static_assert(sizeof(PointerDeviceProtocol) == 21 * 8);

}  // namespace zentor
