#include "platform/boot/legacy_device_names.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "include/hardware.h"
#include "include/string_lookup.h"
#include "platform/boot/disk_names.h"

namespace zentor {
namespace {

using efi::DevicePath;
using efi::NodeKind;

constexpr size_t kMaxNameLength = 50;

// Where the fields that the names show lie in their nodes' data.
constexpr size_t kFibreWorldWideName = 4;
constexpr size_t kFibreLun = 12;
constexpr size_t kInfiniBandDeviceId = 36;
constexpr size_t kIpv4LocalPort = 8;
constexpr size_t kIpv6LocalPort = 32;
constexpr size_t kUartBaudRate = 4;
constexpr size_t kUsbDeviceClass = 4;
constexpr size_t kIscsiLun = 4;

template <typename... Arguments>
std::u16string Text(StringId id, const Arguments&... arguments) {
  return Format(GetHiiString(id), arguments...);
}

// Index 0 is the floppy drive; the IDE drives follow, two to a channel.
bool IsSataDrive(uint16_t bbsIndex, std::span<const efi::HddInfo> channels) {
  constexpr size_t kSataCapabilitiesWord = 76;
  constexpr uint16_t kNotReported = 0xFFFF;
  constexpr uint16_t kSataSpeeds = 0x6;
  const size_t drive = bbsIndex - 1;
  if (bbsIndex == 0 || drive / 2 >= channels.size()) return false;
  const uint16_t capabilities = channels[drive / 2].identify[drive % 2][kSataCapabilitiesWord];
  return capabilities != kNotReported && (capabilities & kSataSpeeds) != 0;
}

std::optional<std::u16string> AtapiName(ByteReader in, bool sata) {
  static constexpr StringId kPlaces[] = {StringId::kPrimaryMaster, StringId::kPrimarySlave,
                                         StringId::kSecondaryMaster, StringId::kSecondarySlave};
  const size_t channel = in.U8();
  const size_t place = 2 * channel + in.U8();
  if (sata) return Text(StringId::kSataDrive, place);
  if (place >= std::size(kPlaces)) return std::nullopt;
  return Text(kPlaces[place]);
}

std::u16string UsbClassName(uint8_t usbClass) {
  constexpr uint8_t kPhysical = 5;
  constexpr uint8_t kMassStorage = 8;
  if (usbClass == kPhysical) return Text(StringId::kUsbPhysicalDevice, usbClass);
  if (usbClass == kMassStorage) return Text(StringId::kUsbMassStorageDevice, usbClass);
  return Text(StringId::kUsbClassDevice, usbClass);
}

std::u16string MacAddressText(ByteReader in) {
  constexpr size_t kEthernetAddressSize = 6;
  std::u16string text;
  for (size_t i = 0; i < kEthernetAddressSize; ++i) text += Format(i == 0 ? u"%02X" : u":%02X", in.U8());
  return text;
}

std::optional<std::u16string> NodeName(const DevicePath::Node& node, bool sata) {
  const auto at = [&node](size_t offset) { return ByteReader(node.data).Seek(offset); };
  switch (node.kind) {
    case NodeKind::kAtapi: return AtapiName(at(0), sata);
    case NodeKind::kScsi: return Text(StringId::kScsiDevice, at(0).U16(), at(sizeof(uint16_t)).U16());
    case NodeKind::kFibreChannel:
      return Text(StringId::kFibreChannelDevice, at(kFibreWorldWideName).U64(), at(kFibreLun).U64());
    case NodeKind::kFireWire: return Text(StringId::kFireWireDevice);
    case NodeKind::kUsb: return Text(StringId::kUsbPortDevice, at(0).U8());
    case NodeKind::kI2o: return Text(StringId::kI2oDevice, at(0).U32());
    case NodeKind::kInfiniBand: return Text(StringId::kInfiniBandDevice, at(kInfiniBandDeviceId).U64());
    case NodeKind::kMessagingVendor: return Text(StringId::kVendorSpecificDevice);
    case NodeKind::kMac: return Text(StringId::kMacDevice, MacAddressText(at(0)));
    case NodeKind::kIpv4: return Text(StringId::kIpv4Device, at(kIpv4LocalPort).U16());
    case NodeKind::kIpv6: return Text(StringId::kIpv6Device, at(kIpv6LocalPort).U16());
    case NodeKind::kUart: return Text(StringId::kUartDevice, at(kUartBaudRate).U64());
    case NodeKind::kUsbClass: return UsbClassName(at(kUsbDeviceClass).U8());
    case NodeKind::kLogicalUnit: return Text(StringId::kUsbLogicalDevice, at(0).U8());
    case NodeKind::kSata: return Text(StringId::kUsbSataDevice, at(0).U16());
    case NodeKind::kIscsi: return Text(StringId::kUsbIscsiDevice, at(kIscsiLun).U64());
    default: return std::nullopt;
  }
}

std::optional<std::u16string> ClassName(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::kFloppy: return Text(StringId::kBbsFloppy);
    case BbsDeviceType::kHardDisk: return Text(StringId::kBbsHardDisk);
    case BbsDeviceType::kCdRom: return Text(StringId::kBbsCdRom);
    case BbsDeviceType::kUsb: return Text(StringId::kBbsUsb);
    case BbsDeviceType::kNetwork: return Text(StringId::kBbsNetwork);
    case BbsDeviceType::kBev: return Text(StringId::kBbsBev);
    default: return std::nullopt;
  }
}

// The text lies in real-mode memory.
std::optional<std::u16string> ReadDescription(const efi::BbsEntry& entry) {
  constexpr uint64_t kParagraphSize = 16;
  uint64_t address = entry.descriptionSegment * kParagraphSize + entry.descriptionOffset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const char16_t character = GetHardware().Read8(address++);
    if (character == 0) break;
    text += character;
  }
  return text;
}

bool NamesBiosDrive(const DevicePath& path, const efi::BbsEntry& entry) {
  const auto node = path.Find(NodeKind::kBiosDrive);
  if (!node) return false;
  ByteReader in(node->data);
  return in.U8() == entry.bus && in.U8() == entry.device && in.U8() == entry.function &&
         in.U64() == entry.assignedDriveNumber && in.ok();
}

// For a drive that only the Legacy BIOS drives, and that so has no handle in the BBS table.
DevicePath FindBiosDrivePath(const efi::BbsEntry& entry) {
  if (BbsDeviceType{entry.deviceType} == BbsDeviceType::kCdRom) return {};
  for (const efi::Handle handle : efi::HandlesWith<efi::BlockIo>()) {
    if (DevicePath path = DevicePath::Of(handle); NamesBiosDrive(path, entry)) return path;
  }
  return {};
}

}  // namespace

std::optional<std::u16string> GetMessagingNodeName(const DevicePath& path, uint16_t bbsIndex,
                                                   std::span<const efi::HddInfo> channels) {
  std::optional<std::u16string> name;
  for (const DevicePath::Node& node : path.Nodes()) {
    if (auto next = NodeName(node, IsSataDrive(bbsIndex, channels))) name = next->substr(0, kMaxNameLength);
  }
  return name;
}

std::u16string GetLegacyDeviceName(const BbsTable& table, uint16_t bbsIndex) {
  constexpr char16_t kUnknown[] = u"Unknown";
  const efi::BbsEntry* entry = table.Find(bbsIndex);
  if (!entry) return kUnknown;
  const DevicePath path = table.DevicePathOf(bbsIndex);

  auto name = ReadDescription(*entry);
  if (!name) {
    name = Format(u"%s %s", GetMessagingNodeName(path, bbsIndex, table.channels).value_or(kUnknown),
                  ClassName(BbsDeviceType{entry->deviceType}).value_or(kUnknown));
  }
  if (const auto suffix = GetDeviceSizeSuffix(path.valid() ? path : FindBiosDrivePath(*entry))) {
    name = Format(u"%s %s ", WithoutTrailingBlanks(*name), *suffix);
  }
  return name->substr(0, kMaxNameLength);
}

}  // namespace zentor
