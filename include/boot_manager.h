// Booting: options by number, devices picked from a menu, files, Key#### hot keys, and the hook handlers
// around a boot. A launch returns only when it failed or the loader came back. Implemented in platform/boot.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "efi/types.h"

namespace zentor {

// `restOfOrder` is the boot order from this option on, or empty for an option booted out of order.
efi::Status LaunchBootOption(uint16_t number, std::span<const uint16_t> restOfOrder = {});
// `index` is a place in the flattened boot-device list.
efi::Status BootDeviceFromMenu(uint16_t index);
efi::Status LaunchFvFileByGuid(const efi::Guid& file);
efi::Status LaunchFileFromFileSystems(std::u16string_view path);

// The numbers in the stored "BootOrder"; where it cannot be read, those of the order last read, with the
// disabled options in their places. The second also says why the order is not the stored one, or
// EFI_SUCCESS where it is.
std::vector<uint16_t> ReadBootOrder();
std::vector<uint16_t> ReadBootOrder(efi::Status& unreadable);

// The last resort: lets the Legacy BIOS, when there is one, boot whatever it finds.
efi::Status LaunchDefaultLegacyBoot();

struct BootHotKeyRecord {
  uint16_t scanCode = 0;
  char16_t character = 0;
  uint32_t shiftState = 0;
  uint16_t bootOption = 0;
  uint32_t optionCrc = 0;
};
extern std::vector<BootHotKeyRecord> gBootHotKeys;

// Rebuilds gBootHotKeys from the Key#### variables and announces that they are supported.
void LoadBootHotKeys();

// The option of the hot key that was pressed; BootFlow::kHotKeyOption boots it.
extern std::optional<uint16_t> gPresetBootOption;

// The device picked in the boot menu. Nothing (Esc) means booting by the boot order as usual.
extern std::optional<uint16_t> gBootMenuChoice;

// HOOK_BOOT_FROM_SETUP: its handler, and its default.
void ShowBbsPopup();
void BootChosenDeviceThenRest();

// HOOK_QUIET_BOOT_SCREEN: take the hot-key hint away unless the board asks for it.
void ClearPostHotKeyHint();
void ClearPostHotKeyHintImage();

// HOOK_AFTER_LEGACY_BOOT: gives the other devices of the group their turn.
void OnLegacyBootReturned();

// HOOK_BEFORE_SETUP_RESET: makes unlocked drives ask for their password again.
void DisableSataSettingsPreservation();

// HOOK_ENTER_SETUP: adds the port and the drive's model to the names of options on hard disks.
void DecorateHddBootOptionNames();

}  // namespace zentor
