// The platform's load options in memory (every Boot#### and Driver####), and the flattened list through
// which all menus address a boot device. Implemented in platform/boot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "efi/device_path.h"
#include "efi/types.h"

namespace zentor {

inline constexpr uint32_t kLoadOptionActive = 0x1;
inline constexpr uint32_t kLoadOptionHidden = 0x8;

// Device classes of the BIOS Boot Specification.
enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kNetwork = 6,
  kBev = 0x80,
};

struct LegacyDeviceEntry {
  uint16_t bbsIndex = 0;
  std::u16string name;
};

struct BootOptionRecord {
  uint16_t number = 0;
  uint32_t attributes = 0;
  std::u16string description;
  efi::DevicePath path;              // The first path of the option's list: the one that is booted.
  std::vector<std::byte> morePaths;  // The rest of the list, as stored.
  std::vector<std::byte> optionalData;
  std::u16string variableName;   // As stored: its case may differ from "Boot%04X".
  size_t legacyGroupOffset = 0;  // Of this option's group in the legacy device order.
  std::vector<LegacyDeviceEntry> legacyDevices;

  bool active() const { return attributes & kLoadOptionActive; }
  bool hidden() const { return attributes & kLoadOptionHidden; }
  // A legacy (BBS) option stands for a whole class of devices.
  bool IsLegacy() const;
  // Only meaningful for a legacy option.
  BbsDeviceType LegacyType() const;
};

// In the order in which the variable scan met the options, which is not the boot order.
extern std::vector<BootOptionRecord> gBootOptionList;
extern std::vector<BootOptionRecord> gDriverOptionList;

// Numbers that no option uses. They stand for "Disabled" in the cached orders and the priority questions.
extern uint16_t gDisabledBootMarker;
extern uint16_t gDisabledDriverMarker;

// Keeps hidden options at the tail of the orders and out of the menus.
extern bool gHideHiddenOptions;

// Builds both lists, the markers and the hot-key list, then rewrites the stored orders.
efi::Status LoadBootOptions();

// The pointer is good until an option is deleted or the value cache is reloaded.
BootOptionRecord* FindBootOption(uint16_t number);
BootOptionRecord* FindDriverOption(uint16_t number);

// A legacy option goes by the name of its first device; any other by its description.
std::u16string GetBootOptionDisplayName(const BootOptionRecord& option);

// The flattened list: gBootOptionList with every legacy option replaced by its devices.
uint16_t CountBootDevices();
// Null past the end of the list, and for a hidden option while gHideHiddenOptions is set.
std::u16string* GetBootDeviceName(uint16_t index);

// With `edited` the answer follows the cached, possibly unsaved orders; without, what is stored.
bool IsBootDeviceDisabled(uint16_t index, bool edited);
bool IsBootOptionDisabled(const BootOptionRecord& option, bool edited);
bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t position, bool edited);

// False for a legacy option whose cached group is malformed or starts with a disabled device.
bool IsLegacyOptionBootable(const BootOptionRecord& option);

// The number of the legacy option whose device order is being edited, and that option (or null).
extern std::optional<uint16_t> gCurrentLegacyGroup;
BootOptionRecord* CurrentLegacyGroup();
// The n-th legacy option in list order, or null; SelectLegacyBootGroup makes it the current one.
BootOptionRecord* FindLegacyBootGroup(uint16_t n);
void SelectLegacyBootGroup(uint16_t n);

// Setup's delete actions. The option's variable goes with the next save; a discard brings the option back.
efi::Status DeleteBootOption(uint16_t number);
efi::Status DeleteDriverOption(uint16_t number);

}  // namespace zentor
