#include "platform/boot/boot_image.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/file_system.h"
#include "efi/protocols/usb_io.h"
#include "platform/board/post_screen_hooks.h"
#include "platform/boot/controller_repair.h"
#include "platform/boot/load_option.h"

namespace zentor {
namespace {

using efi::DevicePath;
using efi::NodeKind;

Status LoadImageAt(const DevicePath& path, efi::Handle& image) {
  image = nullptr;
  const Status status = gBS->LoadImage(true, gImageHandle, path.get(), nullptr, 0, &image);
  // An image that policy forbids is loaded all the same.
  if (status == EFI_SECURITY_VIOLATION && image) IgnoreError(gBS->UnloadImage(image));
  return status;
}

Status LoadAndReport(const DevicePath& path, efi::Handle& image) {
  const Status status = LoadImageAt(path, image);
  if (Failed(status)) ReportImageLoadViolation(status);
  return status;
}

DevicePath DefaultFileOn(efi::Handle volume) {
  return DevicePath::Of(volume).AppendFile(kRemovableMediaFile);
}

bool IsSamePartition(const DevicePath::Node& a, const DevicePath::Node& b) {
  if (a.kind != NodeKind::kHardDrive || b.kind != NodeKind::kHardDrive) return false;
  ByteReader inA(a.data);
  ByteReader inB(b.data);
  const auto first = inA.Read<HardDriveNode>();
  const auto second = inB.Read<HardDriveNode>();
  return inA.ok() && inB.ok() && first.partitionNumber == second.partitionNumber &&
         first.signatureType == second.signatureType && Guid(first.signature) == Guid(second.signature);
}

template <typename T>
bool MatchesOrWildcard(T wanted, T actual) {
  return wanted == actual || wanted == static_cast<T>(~T{0});
}

bool MatchesUsbClass(ByteReader wanted, efi::UsbIo& usb, efi::UsbDeviceDescriptor device) {
  // Most devices, sticks among them, leave their class to their interfaces.
  efi::UsbInterfaceDescriptor interface {};
  if (device.deviceClass == 0 && Succeeded(usb.GetInterfaceDescriptor(&usb, &interface))) {
    device.deviceClass = interface.interfaceClass;
    device.deviceSubClass = interface.interfaceSubClass;
    device.deviceProtocol = interface.interfaceProtocol;
  }
  return MatchesOrWildcard(wanted.U16(), device.vendorId) &&
         MatchesOrWildcard(wanted.U16(), device.productId) &&
         MatchesOrWildcard(wanted.U8(), device.deviceClass) &&
         MatchesOrWildcard(wanted.U8(), device.deviceSubClass) &&
         MatchesOrWildcard(wanted.U8(), device.deviceProtocol) && wanted.ok();
}

std::u16string ReadUsbString(efi::UsbIo& usb, uint8_t index) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  if (index == 0 || Failed(usb.GetSupportedLanguages(&usb, &languages, &size)) || size < sizeof(*languages)) {
    return {};
  }
  efi::PoolPtr<char16_t> text;
  IgnoreError(usb.GetStringDescriptor(&usb, languages[0], index, efi::Receive(text)));
  return std::u16string(TextOrEmpty(text.get()));
}

bool MatchesUsbWwid(ByteReader wanted, efi::UsbIo& usb, const efi::UsbDeviceDescriptor& device) {
  wanted.Skip(sizeof(uint16_t));  // The interface number.
  return wanted.U16() == device.vendorId && wanted.U16() == device.productId && wanted.ok() &&
         wanted.Utf16(wanted.remaining() / sizeof(char16_t)) == ReadUsbString(usb, device.serialNumberString);
}

bool MatchesUsbDevice(const DevicePath::Node& node, efi::Handle handle) {
  auto* usb = efi::Open<efi::UsbIo>(handle);
  efi::UsbDeviceDescriptor device{};
  if (!usb || Failed(usb->GetDeviceDescriptor(usb, &device))) return false;
  return node.kind == NodeKind::kUsbClass ? MatchesUsbClass(ByteReader(node.data), *usb, device)
                                          : MatchesUsbWwid(ByteReader(node.data), *usb, device);
}

bool HasDefaultFile(efi::Handle volume) {
  efi::Handle image = nullptr;
  if (!efi::HasProtocol(volume, efi::SimpleFileSystem::kGuid)) return false;
  if (Failed(LoadImageAt(DefaultFileOn(volume), image))) return false;
  IgnoreError(gBS->UnloadImage(image));
  return true;
}

efi::Handle FindFallbackVolume(const DevicePath& path) {
  if (const efi::Handle volume = FindUsbShortFormVolume(path)) return volume;
  DevicePath rest;
  const efi::Handle volume = path.Locate(efi::SimpleFileSystem::kGuid, &rest);
  return rest.Nodes().empty() ? volume : nullptr;
}

// A read makes the driver notice that the medium was changed.
void TouchMedium(efi::Handle volume) {
  auto* blockIo = efi::Open<efi::BlockIo>(volume);
  if (!blockIo) return;
  const efi::BlockMedia& media = *blockIo->media;
  if (const auto block = efi::AllocateZeroed(media.blockSize)) {
    IgnoreError(blockIo->ReadBlocks(blockIo, media.mediaId, 0, media.blockSize, block.get()));
  }
}

}  // namespace

DevicePath ExpandHardDrivePath(const DevicePath& shortPath) {
  const auto wanted = shortPath.Nodes();
  if (wanted.empty()) return {};
  for (const efi::Handle handle : efi::HandlesWith<efi::BlockIo>()) {
    const auto* blockIo = efi::Open<efi::BlockIo>(handle);
    if (!blockIo || !blockIo->media->logicalPartition) continue;
    DevicePath path = DevicePath::Of(handle);
    if (const auto nodes = path.Nodes(); nodes.empty() || !IsSamePartition(nodes.back(), wanted.front()))
      continue;
    for (const DevicePath::Node& node : std::span(wanted).subspan(1)) path.Append(node.kind, node.data);
    return path;
  }
  return {};
}

efi::Handle FindUsbShortFormVolume(const DevicePath& path) {
  const NodeKind kind = FirstNodeKind(path);
  if (kind != NodeKind::kUsbClass && kind != NodeKind::kUsbWwid) return nullptr;
  for (const efi::Handle device : efi::HandlesWith<efi::UsbIo>()) {
    if (!MatchesUsbDevice(path.Nodes().front(), device)) continue;
    for (const efi::OpenProtocolEntry& user : efi::UsersOf(device, efi::DiskIo::kGuid)) {
      if (user.controller && HasDefaultFile(user.controller)) return user.controller;
    }
  }
  return nullptr;
}

Status LoadBootImage(const DevicePath& optionPath, efi::Handle& image) {
  const bool shortForm = FirstNodeKind(optionPath) == NodeKind::kHardDrive;
  const DevicePath path = shortForm ? ExpandHardDrivePath(optionPath) : optionPath;
  if (!path.valid()) return EFI_NOT_FOUND;

  if (Succeeded(LoadAndReport(path, image))) return EFI_SUCCESS;
  if (Succeeded(RepairBootDeviceController(path)) && Succeeded(LoadAndReport(path, image)))
    return EFI_SUCCESS;

  const efi::Handle volume = FindFallbackVolume(path);
  if (!volume) return EFI_NOT_FOUND;
  TouchMedium(volume);
  return LoadAndReport(DefaultFileOn(volume), image);
}

}  // namespace zentor
