// The board's own small hook handlers around booting.
#include <algorithm>

#include "efi/handles.h"
#include "efi/protocols/firmware_volume.h"
#include "include/board_items.h"
#include "include/boot_manager.h"
#include "include/protocols/sata_bus.h"
#include "platform/board/post_screen_hooks.h"
#include "platform/boot/bbs_table.h"
#include "platform/boot/launch.h"

namespace zentor {
namespace {

bool BoardHidesHotKeyHint() { return ReadBoardItem(BoardItem::kShowHotKeyHint) == 0; }

// True for a drive that has a password, is unlocked, and would stay so across a reset.
bool StaysUnlockedAcrossReset(const SataDevice& drive) {
  constexpr size_t kCapabilitiesWord = 76;
  constexpr size_t kFeaturesWord = 78;
  constexpr size_t kSecurityWord = 128;
  constexpr uint16_t kNotSata = 0xFFFF;
  constexpr uint16_t kPreservesSettings = 1 << 6;
  constexpr uint16_t kSecurityEnabled = 1 << 1;
  constexpr uint16_t kLocked = 1 << 2;
  return drive.identify[kCapabilitiesWord] != kNotSata &&
         (drive.identify[kFeaturesWord] & kPreservesSettings) &&
         (drive.identify[kSecurityWord] & (kSecurityEnabled | kLocked)) == kSecurityEnabled;
}

SataDevice& DeviceOf(SataDeviceLink* link) {
  return *reinterpret_cast<SataDevice*>(reinterpret_cast<std::byte*>(link) - offsetof(SataDevice, link));
}

}  // namespace

void ClearPostHotKeyHint() {
  constexpr size_t kHintColumns = 50;
  if (!BoardHidesHotKeyHint() || UsesHotKeyHintImage(GetGraphicsResolution())) return;
  DrawHotKeyHintLine(std::u16string(kHintColumns, u' ').c_str());
}

void ClearPostHotKeyHintImage() {
  constexpr size_t kBmpHeaderSize = 54;
  if (!UsesHotKeyHintImage(GetGraphicsResolution()) || !BoardHidesHotKeyHint()) return;
  Bytes image;
  if (Failed(efi::ReadRawSection(kHotKeyHintImageFile, image)) || image.size() < kBmpHeaderSize) return;
  std::fill(image.begin() + kBmpHeaderSize, image.end(), std::byte{0});
  DrawHotKeyHintImage(image);
}

void OnLegacyBootReturned() {
  BbsTable table;
  const efi::Stored<uint16_t> current = efi::ReadStoredValue<uint16_t>(kBootCurrent);
  const BootOptionRecord* option = current.found() ? FindBootOption(current.value()) : nullptr;
  if (Failed(GetBbsTable(table)) || !option) return;
  efi::LegacyBios* bios = LocateLegacyBios();
  for (size_t tried = 1; tried < option->legacyDevices.size(); ++tried) {
    IgnoreError(bios->LegacyBoot(bios, option->path.get(), 0, nullptr));
  }
}

void DisableSataSettingsPreservation() {
  constexpr uint8_t kSetFeatures = 0xEF;
  constexpr uint8_t kDisableSataFeature = 0x90;
  constexpr uint16_t kSoftwareSettingsPreservation = 6;
  AtaCommandBlock command{};
  command.command = kSetFeatures;
  command.features = kDisableSataFeature;
  command.sectorCount = kSoftwareSettingsPreservation;

  for (const efi::Handle handle : efi::HandlesWith<SataBusProtocol>()) {
    auto* bus = efi::Open<SataBusProtocol>(handle);
    for (SataDeviceLink* link = bus ? bus->firstDevice : nullptr; link; link = link->next) {
      SataDevice& drive = DeviceOf(link);
      if (StaysUnlockedAcrossReset(drive)) IgnoreError(bus->ExecuteNonDataCommand(&drive, &command));
    }
  }
}

}  // namespace zentor
