// Which drive sits on which of the board's SATA connectors. That depends on the processor, because some
// ports are its own and the others the chipset's, behind one of its bridges.
#include <algorithm>
#include <array>

#include "base/ata_identity.h"
#include "base/byte_reader.h"
#include "base/format.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/pci_root_bridge.h"
#include "include/hardware.h"
#include "include/protocols/board_info.h"
#include "platform/board/board_registers.h"
#include "platform/board/board_services.h"
#include "platform/board/text_colors.h"

namespace zentor {
namespace {

constexpr size_t kM2Port = 4;
constexpr uint8_t kSubclassRegister = 0x0A;
constexpr uint8_t kSecondaryBusRegister = 0x19;
constexpr uint8_t kIdeSubclass = 1;
constexpr uint8_t kSecondIdeFunction = 5;
constexpr uint8_t kChipsetSataFunction = 1;

struct ProcessorPorts {
  uint32_t signature;
  PciFunction own;                           // Its SATA controller, or the bridge to it.
  std::optional<uint8_t> functionBehindOwn;  // In the second case, the controller's function.
  uint32_t m2Channel;
  PciFunction chipsetBridge;
};
constexpr ProcessorPorts kProcessors[] = {
    {kFamily15Signature, {0, 0x11, 0}, std::nullopt, 1, {0, 2, 4}},
    {kFamily17Signature, {0, 8, 1}, 2, 3, {0, 1, 3}},
    {kFamily17GraphicsSignature, {0, 8, 2}, 0, 1, {0, 1, 2}},
};

// By ChipsetLink::bridgeIndex.
constexpr PciFunction kProcessorBridges[] = {
    {0, 2, 1}, {0, 2, 2}, {0, 2, 3}, {0, 2, 4}, {0, 2, 5}, {0, 1, 1}, {0, 1, 2},
    {0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 1, 6}, {0, 1, 7}, {0, 3, 1}, {0, 3, 2},
    {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}, {0, 3, 7}, {0, 4, 1},
};

// The port of each of the chipset's channels.
constexpr size_t kChipsetPorts[] = {0, 1, 4, 5, 2, 3, 6, 7};

std::array<std::u16string, kM2Port + 1> gSataPortInfo;

const ProcessorPorts* FindProcessorPorts() {
  const ProcessorIdentity identity = ReadProcessorIdentity();
  for (const ProcessorPorts& ports : kProcessors) {
    if (identity == ProcessorIdentity{ports.signature, kDesktopPackage}) return &ports;
  }
  return nullptr;
}

std::optional<PciFunction> FirstPciNode(const efi::DevicePath& path) {
  const auto node = path.Find(efi::NodeKind::kPci);
  if (!node) return std::nullopt;
  ByteReader in(node->data);
  const uint8_t function = in.U8();
  return PciFunction{.device = in.U8(), .function = function};
}

PciFunction Behind(PciFunction bridge, uint8_t function) {
  return {.bus = GetHardware().Read8(PciConfigAddress(bridge, kSecondaryBusRegister)), .function = function};
}

std::optional<PciFunction> FindChipsetController() {
  const auto* bridges = efi::Locate<ProcessorBridgeProtocol>();
  if (!bridges || !bridges->link || bridges->link->bridgeIndex >= std::size(kProcessorBridges))
    return std::nullopt;
  return Behind(kProcessorBridges[bridges->link->bridgeIndex], kChipsetSataFunction);
}

std::optional<PciFunction> FindController(const ProcessorPorts& ports, PciFunction first,
                                          const efi::DevicePath& path) {
  if (first == ports.own)
    return ports.functionBehindOwn ? Behind(ports.own, *ports.functionBehindOwn) : ports.own;
  if (first == ports.chipsetBridge && !ClassifyStorageController(path)) return FindChipsetController();
  return std::nullopt;
}

bool IsInIdeMode(PciFunction controller) {
  auto* root = efi::Locate<efi::PciRootBridgeIo>();
  const uint64_t address = efi::PciRootBridgeIo::Address(controller.bus, controller.device,
                                                         controller.function, kSubclassRegister);
  uint8_t subclass = 0;
  return root && !Failed(root->ReadConfig(root, efi::PciIo::Width::k8, address, 1, &subclass)) &&
         subclass == kIdeSubclass;
}

// The connectors alternate between the two IDE channels.
size_t IdePort(uint32_t channel, uint32_t device, PciFunction first) {
  return channel + 2 * size_t{device} + (first.function == kSecondIdeFunction ? 4 : 0);
}

std::optional<size_t> FindPort(const ProcessorPorts& ports, efi::Handle disk, efi::DiskInfo& info) {
  const auto path = efi::DevicePath::Of(disk);
  const auto first = FirstPciNode(path);
  const auto controller = first ? FindController(ports, *first, path) : std::nullopt;
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!controller || Failed(info.WhichIde(&info, &channel, &device))) return std::nullopt;

  if (IsInIdeMode(*controller)) return IdePort(channel, device, *first);
  if (*first == ports.own) return channel == ports.m2Channel ? kM2Port : channel;
  if (channel >= std::size(kChipsetPorts)) return std::nullopt;
  return kChipsetPorts[channel];
}

std::u16string PortText(size_t port, bool isM2, const std::u16string& content) {
  const std::u16string label = isM2 ? u"M.2: " : Format(u"SATA6G_%d: ", port + 1);
  return kNormalColor + label + kValueColor + content;
}

std::u16string DriveText(size_t port, const AtaIdentity& drive) {
  constexpr uint64_t kGigabyte = 1'000'000'000;
  if (drive.isPacketDevice) return PortText(port, false, Format(u"%a ATAPI", drive.model));
  return PortText(port, port == kM2Port,
                  Format(u"%a (%d.%dGB)", drive.model, drive.capacity / kGigabyte,
                         drive.capacity % kGigabyte / (kGigabyte / 10)));
}

}  // namespace

void BuildSataPortList() {
  for (size_t port = 0; port < gSataPortInfo.size(); ++port) {
    gSataPortInfo[port] = PortText(port, port == kM2Port, kNotAvailable);
  }
  const ProcessorPorts* ports = FindProcessorPorts();
  if (!ports) return;
  for (const efi::Handle disk : efi::HandlesWith<efi::DiskInfo>()) {
    efi::DiskInfo& info = *efi::Open<efi::DiskInfo>(disk);
    const auto port = FindPort(*ports, disk, info);
    if (!port || *port >= gSataPortInfo.size()) continue;
    if (const auto drive = ReadAtaIdentity(info)) gSataPortInfo[*port] = DriveText(*port, *drive);
  }
}

std::u16string GetSataPortInfoText(size_t port) {
  return port < gSataPortInfo.size() ? gSataPortInfo[port] : u"";
}

}  // namespace zentor
