/*
 * Builds the texts that tell boot options on different disks apart. A partition's handle is first
 * traced up to its whole disk, whose media, driver-supplied name and controller position then give
 * the size, model and port. BuildHddBootOptionName combines model and port with an option's
 * description, and DecorateHddBootOptionNames applies that to gBootOptionList in place. Missing
 * facts travel as empty optionals or strings, so a name gets shorter or stays as it was instead of
 * failing.
 */
#include "platform/boot/disk_names.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/format.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/file_system.h"
#include "efi/protocols/pci_io.h"
#include "engine/controller_name.h"
#include "include/boot_manager.h"
#include "include/string_lookup.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/load_option.h"

namespace zentor {
namespace {

using efi::DevicePath;
using efi::NodeKind;

constexpr size_t kMaxModelLength = 99;

const efi::BlockMedia* MediaOf(efi::Handle handle) {
  const auto* blockIo = efi::Open<efi::BlockIo>(handle);
  return blockIo ? blockIo->media : nullptr;
}

bool IsPartition(efi::Handle handle) {
  const efi::BlockMedia* media = MediaOf(handle);
  return media && media->logicalPartition;
}

// Invalid when nothing is left.
DevicePath WithoutLastNode(const DevicePath& path) {
  const auto nodes = path.Nodes();
  DevicePath parent;
  // Comparing i + 1 keeps an empty path from wrapping the unsigned size. A path of one node gives
  // a parent with nothing appended, which ends the climb in NameGivenByParent.
  for (size_t i = 0; i + 1 < nodes.size(); ++i) parent.Append(nodes[i].kind, nodes[i].data);
  return parent;
}

// Searches from the end, so behind PCI bridges the match is the controller nearest the disk and
// not a bridge above it.
std::optional<DevicePath::Node> LastNodeWhere(const DevicePath& path, auto matches) {
  const auto nodes = path.Nodes();
  const auto found = std::find_if(nodes.rbegin(), nodes.rend(), matches);
  return found == nodes.rend() ? std::nullopt : std::optional(*found);
}

std::optional<std::u16string> GetDiskSizeText(const DevicePath& path) {
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr uint64_t kMegabyte = 1 << 20;
  const efi::Handle handle = path.Locate(efi::BlockIo::kGuid);
  const efi::BlockMedia* media = handle ? MediaOf(GetWholeDiskHandle(handle)) : nullptr;
  if (!media || !media->present || media->blockSize == kUnknownBlockSize) return std::nullopt;
  // lastBlock is an index, hence the + 1: 976773167 with 512-byte blocks gives 976773168 * 512 /
  // 1048576 = 476940. The figure is for the whole disk even when the path leads to a partition.
  return Format(u" (%dMB) ", (media->lastBlock + 1) * media->blockSize / kMegabyte);
}

// Read straight from a PCI node's data, so the fields must keep that order, function first.
struct PciAddress {
  uint8_t function;
  uint8_t device;
};

// The first configuration dword in memory order, low half first: 0x43B51022 is vendor 0x1022,
// device 0x43B5.
struct PciId {
  uint16_t vendor;
  uint16_t device;
};

std::optional<PciId> ReadControllerId(const DevicePath& disk) {
  const efi::Handle controller = disk.Locate(efi::PciIo::kGuid);
  auto* pci = controller ? efi::Open<efi::PciIo>(controller) : nullptr;
  uint32_t id = 0;
  if (!pci || Failed(pci->ReadConfig(pci, efi::PciIo::Width::k32, 0, 1, &id))) return std::nullopt;
  return ByteReader(BytesOf(id)).Read<PciId>();
}

// Channels count before devices: channel 1, device 0 is port 1 and channel 1, device 1 is port 3.
// On function 5 the latter becomes 3 + 4 = 7.
uint32_t IdeModePort(PciAddress controller, uint32_t channel, uint32_t device) {
  constexpr uint8_t kSecondControllerFunction = 5;
  constexpr uint32_t kPortsPerController = 4;
  return channel + 2 * device + (controller.function == kSecondControllerFunction ? kPortsPerController : 0);
}

// Translates a controller's channel to the board's port number; which rule applies depends on the
// controller's ids and on its place in the last PCI node. An unknown controller gives nothing, so
// no port is claimed for it.
std::optional<uint32_t> AhciModePort(PciAddress address, PciId id, uint32_t channel) {
  constexpr uint16_t kChipsetVendor = 0x1022;
  constexpr std::array<uint16_t, 5> kChipsetControllers = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};
  // Indexed by channel: channel 2 is port 4, which is kM2Port, and channel 4 is port 2.
  constexpr std::array<uint32_t, 8> kChipsetPorts = {0, 1, 4, 5, 2, 3, 6, 7};
  constexpr std::array<uint16_t, 2> kProcessorControllers = {0x7901, 0x7904};
  constexpr uint8_t kIntegratedControllerDevice = 0x11;

  const auto at = [address](uint8_t device, uint8_t function) {
    return address.device == device && address.function == function;
  };
  // Only the given channel is renumbered: withM2On(1) turns channel 1 into kM2Port and leaves
  // channel 0 as 0.
  const auto withM2On = [channel](uint32_t m2Channel) { return channel == m2Channel ? kM2Port : channel; };
  const bool chipset = id.vendor == kChipsetVendor && std::ranges::count(kChipsetControllers, id.device) > 0;
  const bool processor = std::ranges::count(kProcessorControllers, id.device) > 0;

  if (chipset && at(0, 1) && channel < kChipsetPorts.size()) return kChipsetPorts[channel];
  if (at(kIntegratedControllerDevice, 0) || (processor && at(0, 0))) return withM2On(1);
  if (processor && at(0, 2)) return withM2On(3);
  return std::nullopt;
}

// The nearest controller above the disk whose driver has a name for it.
std::optional<std::u16string> NameGivenByParent(efi::Handle disk) {
  // Starts one node above the disk and drops a node each turn, passing the disk as the child to be
  // named.
  for (auto path = WithoutLastNode(DevicePath::Of(disk)); path.valid(); path = WithoutLastNode(path)) {
    const efi::Handle controller = path.Locate(efi::DevicePathNode::kGuid);
    if (!controller) break;
    if (auto name = GetControllerDisplayName(controller, disk)) return name;
  }
  return std::nullopt;
}

}  // namespace

std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  // For empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
}

std::optional<std::u16string> GetDeviceSizeSuffix(const DevicePath& path) {
  for (const NodeKind kind :
       {NodeKind::kAtapi, NodeKind::kUsb, NodeKind::kSata, NodeKind::kNvme, NodeKind::kBiosDrive}) {
    if (path.Find(kind)) return GetDiskSizeText(path);
  }
  return std::nullopt;
}

efi::Handle GetWholeDiskHandle(efi::Handle handle) {
  DevicePath path = DevicePath::Of(handle);
  while (IsPartition(handle)) {
    // The partition's own node must go first, or Locate would find the same handle again and the
    // loop would not end.
    path = WithoutLastNode(path);
    const efi::Handle parent = path.Locate(efi::BlockIo::kGuid);
    if (!parent) break;
    handle = parent;
  }
  return handle;
}

std::u16string GetDriveModelName(efi::Handle handle) {
  const efi::Handle disk = GetWholeDiskHandle(handle);
  auto model = GetControllerDisplayName(disk);
  if (!model) model = NameGivenByParent(disk);
  // The cut comes before the trimming, so blanks that it leaves at the end go too.
  return WithoutTrailingBlanks(model.value_or(u"").substr(0, kMaxModelLength));
}

std::optional<uint32_t> GetSataPortNumber(efi::Handle disk) {
  const DevicePath path = DevicePath::Of(disk);
  const auto pci = LastNodeWhere(path, [](const auto& node) { return node.kind == NodeKind::kPci; });
  const auto link =
      LastNodeWhere(path, [](const auto& node) { return node.type() == efi::NodeType::kMessaging; });
  auto* info = efi::Open<efi::DiskInfo>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  // WhichIde runs last, once `info` is known to be there. NVMe drives are turned away before it,
  // as they have no channel to report.
  if (!pci || !link || link->kind == NodeKind::kNvme || !info ||
      Failed(info->WhichIde(info, &channel, &device))) {
    return std::nullopt;
  }

  const auto controller = ByteReader(pci->data).Read<PciAddress>();
  if (link->kind == NodeKind::kAtapi) return IdeModePort(controller, channel, device);
  const auto id = ReadControllerId(path);
  return id ? AhciModePort(controller, *id, channel) : std::nullopt;
}

std::optional<std::u16string> BuildHddBootOptionName(const DevicePath& path,
                                                     std::u16string_view description) {
  const DevicePath fullPath = ExpandHardDrivePath(path);
  if (!fullPath.Locate(efi::SimpleFileSystem::kGuid))
    return Format(GetHiiString(StringId::kDriveNotPresent), description);
  const efi::Handle partition = fullPath.Locate(efi::BlockIo::kGuid);
  const efi::Handle disk = partition ? GetWholeDiskHandle(partition) : nullptr;
  // Equal handles mean either that there is no block device, both being null, or that the path
  // leads to a whole disk; the description stays in both cases.
  if (disk == partition) return std::nullopt;

  const std::u16string model = GetDriveModelName(disk);
  const auto port = GetSataPortNumber(disk);
  if (!port) return model.empty() ? std::u16string(description) : Format(u"%s (%s)", description, model);
  if (*port == kM2Port) return Format(u"%s (M.2: %s)", description, model);
  // Ports count from 0 but the label counts from 1, so port 0 is shown as SATA6G_1.
  return Format(u"%s (SATA6G_%d: %s)", description, *port + 1, model);
}

// The new name contains the old description, so this belongs once after the list is filled: a
// second run over the same records would add the model and port again.
void DecorateHddBootOptionNames() {
  for (BootOptionRecord& option : gBootOptionList) {
    if (FirstNodeKind(option.path) != NodeKind::kHardDrive) continue;
    if (auto name = BuildHddBootOptionName(option.path, option.description)) option.description = *name;
  }
}

}  // namespace zentor
