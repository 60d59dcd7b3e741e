// The board's handlers around the POST screen: the quiet-boot logo with its hot-key hint, the graphics mode
// handed to a loader, the boxes for refused boot images, and the boot flow's image.
#pragma once

#include <cstdint>

#include "efi/types.h"
#include "include/post_screen.h"

namespace zentor {

inline constexpr efi::Guid kQuietBootLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr efi::Guid kHotKeyHintImageFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

// On a 4K screen a line of text would be too small, so the hint is an image there.
bool UsesHotKeyHintImage(GraphicsSize screen);

// Draws `text` in the place and colours of the hint line.
void DrawHotKeyHintLine(const char16_t* text);

// Draws a BMP or JPEG in the place of the hint image.
void DrawHotKeyHintImage(std::span<const std::byte> image);

// HOOK_QUIET_BOOT_SCREEN: the hint image. ShowPostHotKeyHint is in include/post_screen.h.
void ShowPostHotKeyHintImage();

// HOOK_BEFORE_LEGACY_BOOT and HOOK_BEFORE_EFI_BOOT: sets the mode that suits the monitor.
void SelectPostGraphicsMode();

// Tell the user that LegacyBoot or LoadImage refused an image. Other failures show nothing.
void ReportSecureBootViolation(efi::Status status);
void ReportImageLoadViolation(efi::Status status);

// The callback of BootFlow::kShowImage.
efi::Status ShowBootFlowImage();

}  // namespace zentor
