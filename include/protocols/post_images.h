// Protocols through which other drivers have their own images shown during POST.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

// Images for the quiet-boot screen. Any number of drivers may install one.
struct OemBadgingProtocol {
  static constexpr efi::Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Hands out image number `instance` in a pool buffer and counts on; fails when there are no more.
  // `position` is an ImagePosition.
  efi::Status(EFIAPI* GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format,
                                std::byte** image, size_t* size, uint32_t* position, size_t* x, size_t* y);
};

// The image of BootFlow::kShowImage.
struct BootFlowImageProtocol {
  static constexpr efi::Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  // Called once the image has been dealt with; its status is that of the flow.
  efi::Status(EFIAPI* Finish)(BootFlowImageProtocol* self);

  // A BMP file, which stays the driver's, and the place of its top-left corner.
  efi::Status(EFIAPI* GetImage)(BootFlowImageProtocol* self, size_t* x, size_t* y, const std::byte** image);
};

}  // namespace zentor
