#include "efi/handles.h"
#include "efi/protocols/component_name.h"
#include "efi/protocols/pci_io.h"
#include "platform/boot/device_path_text.h"
#include "platform/boot/disk_names.h"
#include "platform/boot/legacy_device_names.h"
#include "sim/handles.h"
#include "sim/hardware.h"
#include "sim/pci_path.h"
#include "tests/platform/boot/boot_test.h"

namespace zentor {
namespace {

using NamesTest = BootTest;

TEST_F(NamesTest, AnOptionOnADiskShowsTheWholeDisksSize) {
  sim::Drive& disk = sim::AddDrive({.capacity = 500'107'862'016});
  PutVariable(Global(u"Boot0001"), LoadOption(kLoadOptionActive, u"Backup  ", disk.volumePath().bytes()));
  LoadOptions();
  EXPECT_EQ(*GetBootDeviceName(0), u"Backup (476940MB) ");

  efi::Open<efi::BlockIo>(disk.diskHandle())->media->present = false;
  EXPECT_FALSE(GetDeviceSizeSuffix(disk.volumePath()));
}

TEST_F(NamesTest, SetupAddsTheModelOrSaysThatTheDriveIsGone) {
  sim::Drive& disk = sim::AddDrive({.bus = sim::Bus::kSata});
  sim::Drive& gone = sim::AddDrive({.bus = sim::Bus::kSata});
  PutBootOption(1, ShortFormPath(disk));
  PutBootOption(2, ShortFormPath(gone));
  gone.Unplug();
  LoadOptions();

  efi::ComponentName2 names = {.GetControllerName = [](efi::ComponentName2*, efi::Handle, efi::Handle,
                                                       const char*, const char16_t** name) EFIAPI {
    *name = u"Quartz 2000   ";
    return EFI_SUCCESS;
  }};
  efi::Handle driver = nullptr;
  void* opened = nullptr;
  ASSERT_EQ(efi::Install(driver, names), EFI_SUCCESS);
  ASSERT_EQ(gBS->OpenProtocol(disk.diskHandle(), &efi::BlockIo::kGuid, &opened, driver, disk.diskHandle(),
                              efi::kOpenByDriver),
            EFI_SUCCESS);

  DecorateHddBootOptionNames();
  EXPECT_EQ(*GetBootDeviceName(0), u"Option 1 (Quartz 2000)");
  EXPECT_EQ(*GetBootDeviceName(1), u"Option 2 (Drive not present)");
}

TEST_F(NamesTest, ThePortDependsOnTheController) {
  static uint32_t id;
  static uint32_t channel;
  const struct {
    uint8_t device, function;
    uint32_t id;
    NodeKind link;
    uint32_t channel;
    std::optional<uint32_t> port;
  } cases[] = {
      {0, 1, 0x43C81022, NodeKind::kSata, 2, kM2Port},
      {0, 1, 0x43B51022, NodeKind::kSata, 4, 2},
      {0, 1, 0x43B51022, NodeKind::kSata, 8, {}},
      {0, 1, 0x43B58086, NodeKind::kSata, 0, {}},
      {0x11, 0, 0, NodeKind::kSata, 1, kM2Port},
      {0, 2, 0x79011022, NodeKind::kSata, 1, 1},
      {0, 2, 0x79041022, NodeKind::kSata, 3, kM2Port},
      {0, 0, 0x79011022, NodeKind::kNvme, 1, {}},
      {9, 5, 0, NodeKind::kAtapi, 1, 5},
  };
  efi::PciIo pci = {.ReadConfig = [](efi::PciIo*, efi::PciIo::Width, uint32_t, size_t, void* out) EFIAPI {
    *static_cast<uint32_t*>(out) = id;
    return EFI_SUCCESS;
  }};
  efi::DiskInfo info = {.WhichIde = [](efi::DiskInfo*, uint32_t* outChannel, uint32_t* device) EFIAPI {
    *outChannel = channel;
    *device = 0;
    return EFI_SUCCESS;
  }};
  for (const auto& disk : cases) {
    id = disk.id;
    channel = disk.channel;
    const DevicePath path = sim::PciPath(disk.device, disk.function).Append(disk.link, Bytes(6));
    efi::Handle handle = nullptr;
    IgnoreError(efi::Install(handle, *const_cast<efi::DevicePathNode*>(path.get())));
    IgnoreError(efi::Install(handle, pci));
    IgnoreError(efi::Install(handle, info));
    EXPECT_EQ(GetSataPortNumber(handle), disk.port) << &disk - cases;
    sim::RemoveHandle(handle);
  }
}

TEST_F(NamesTest, ALegacyDeviceGoesByItsDescriptionOrItsConnection) {
  machine.LoadDriver();
  efi::HddInfo channel{};
  const DevicePath atapi =
      sim::PciPath(1, 1).Append(NodeKind::kAtapi, ByteWriter().U8(1).U8(0).U16(0).bytes());
  EXPECT_EQ(GetMessagingNodeName(atapi, 2, {&channel, 1}), u"Secondary Master");
  channel.identify[1][76] = 0x0006;
  EXPECT_EQ(GetMessagingNodeName(atapi, 2, {&channel, 1}), u"SATA 2");
  EXPECT_EQ(GetMessagingNodeName(atapi, 3, {&channel, 1}), u"Secondary Master");
  EXPECT_EQ(GetMessagingNodeName(DevicePath().Append(NodeKind::kMac, BytesOf(0x5634'1200'5452)), 0, {}),
            u"Mac: 52:54:00:12:34:56");

  efi::BbsEntry entries[] = {{.deviceType = 3}, {.descriptionOffset = 0x10, .descriptionSegment = 0xF000}};
  for (uint64_t i = 0; i < 60; ++i) sim::GetRegisters().memory[0xF0010 + i] = 'x';
  EXPECT_EQ(GetLegacyDeviceName({.entries = entries}, 0), u"Unknown CD/DVD ROM");
  EXPECT_EQ(GetLegacyDeviceName({.entries = entries}, 1), std::u16string(50, u'x'));
}

TEST_F(NamesTest, ADevicePathReadsNodeByNode) {
  const DevicePath path = DevicePath(sim::AddDrive().volumePath()).Append(NodeKind::kUri, {});
  EXPECT_EQ(DevicePathToString(path),
            u"PCI(3|0)\\USB(0,0)\\HD(Part1,Sig5A000000)DevicePath(Type 3, SubType 18)");
}

}  // namespace
}  // namespace zentor
