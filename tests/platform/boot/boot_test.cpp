#include "tests/platform/boot/boot_test.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "efi/handles.h"
#include "engine/post_state.h"
#include "engine/value_cache.h"
#include "sim/images.h"
#include "sim/pci_path.h"

namespace zentor {

// Only the length of the paths is stored, in 16 bits; the optional data is simply whatever follows
// them.
Bytes LoadOption(uint32_t attributes, std::u16string_view description, ByteSpan paths, ByteSpan data) {
  return ByteWriter().U32(attributes).U16(paths.size()).Utf16z(description).Append(paths).Append(data).Take();
}

// A failed ASSERT ends this function only, and the caller goes on.
void PutVariable(const efi::VariableName& variable, ByteSpan value) {
  ASSERT_EQ(efi::WriteVariable(variable, efi::kNvBsRt, value), EFI_SUCCESS);
}

// The number is hexadecimal in the name and decimal in the description: 10 gives Boot000A and
// "Option 10".
void PutBootOption(uint16_t number, const DevicePath& path, uint32_t attributes, ByteSpan data) {
  PutVariable(Global(Format(u"Boot%04X", number)),
              LoadOption(attributes, Format(u"Option %d", number), path.bytes(), data));
}

void PutBootOrder(const Order& order) { PutVariable(variables::kBootOrder, OrderBytes(order)); }

// The attributes are the first four bytes of a load option. The option must exist.
bool IsStoredActive(uint16_t number) {
  return ByteReader(efi::ReadStored(Global(Format(u"Boot%04X", number))).value()).U32() & kLoadOptionActive;
}

DevicePath Nowhere() { return sim::PciPath(0x1E, 7); }

DevicePath LegacyPath(BbsDeviceType type) {
  return DevicePath().Append(NodeKind::kBbs, ByteWriter().Write(type).U16(0).Asciiz("").bytes());
}

// Keeps just the last node of the volume's path, the one for the partition, and drops the hardware
// nodes before it.
DevicePath ShortFormPath(const sim::Drive& drive) {
  return DevicePath().Append(NodeKind::kHardDrive, drive.volumePath().Nodes().back().data);
}

// An option with attribute 0 is inactive but still gets its file and its place in the order.
void BootTest::PutLoaders(std::initializer_list<uint32_t> attributes) {
  sim::Drive& drive = sim::AddDrive({.bus = sim::Bus::kSata});
  Order order;
  for (const uint32_t attribute : attributes) {
    const uint16_t number = order.size() + 1;
    const std::u16string file = Format(u"\\loader%d.efi", number);
    // `number` is captured by value because the loader runs long after this loop has ended.
    drive.PutFile(file, sim::MakeImage(Format("loader%d", number), [this, number](efi::Handle) {
                    started.push_back(number);
                    return EFI_SUCCESS;
                  }));
    PutBootOption(number, ShortFormPath(drive).AppendFile(file), attribute);
    order.push_back(number);
  }
  PutBootOrder(order);
}

void BootTest::LoadOptions() {
  machine.LoadDriver();
  ASSERT_EQ(LoadBootOptions(), EFI_SUCCESS);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
}

Status BootTest::Launch(const std::function<Status()>& launch) {
  // Stays EFI_TIMEOUT when the call does not finish, so that a hang is not taken for a result.
  Status status = EFI_TIMEOUT;
  EXPECT_TRUE(machine.Call([&] { status = launch(); }));
  return status;
}

void BootTest::InstallLegacyBios(std::initializer_list<BbsDeviceType> devices) {
  // Room for all paths up front, so that the vector does not move them while handles already refer
  // to their nodes.
  bios.paths.reserve(devices.size());
  for (const BbsDeviceType type : devices) {
    // The index serves as the USB port, which makes each path different.
    const auto port = static_cast<uint8_t>(bios.paths.size());
    bios.paths.push_back(sim::PciPath(0x14, 0).Append(NodeKind::kUsb, ByteWriter().U8(port).U8(0).bytes()));
    efi::Handle handle = nullptr;
    ASSERT_EQ(efi::Install(handle, *const_cast<efi::DevicePathNode*>(bios.paths.back().get())), EFI_SUCCESS);
    bios.table.push_back({.deviceType = static_cast<uint16_t>(type), .deviceHandle = handle});
  }
  bios.LegacyBoot = [](efi::LegacyBios* self, const efi::DevicePathNode*, uint32_t, const void*) EFIAPI {
    ++static_cast<FakeLegacyBios*>(self)->boots;
    return EFI_DEVICE_ERROR;
  };
  // Hands out the fixture's own table, so priorities written by the caller are what Priorities()
  // reads.
  bios.GetBbsInfo = [](efi::LegacyBios* self, uint16_t*, efi::HddInfo**, uint16_t* count,
                       efi::BbsEntry** table) EFIAPI {
    *count = static_cast<FakeLegacyBios*>(self)->table.size();
    *table = static_cast<FakeLegacyBios*>(self)->table.data();
    return EFI_SUCCESS;
  };
  ASSERT_EQ(efi::Install<efi::LegacyBios>(bios), EFI_SUCCESS);
}

void BootTest::PutLegacyOrder(std::initializer_list<LegacyDevOrderGroup> groups) {
  Bytes order;
  for (const LegacyDevOrderGroup& group : groups) AppendLegacyGroup(order, group);
  PutVariable(variables::kLegacyOrder, order);
}

std::vector<Order> BootTest::StoredLegacyOrder() {
  std::vector<Order> groups;
  for (const auto& group : ParseLegacyDevOrder(efi::ReadStored(variables::kLegacyOrder).value()).groups) {
    groups.push_back(group.entries);
  }
  return groups;
}

std::vector<uint16_t> BootTest::Priorities() const {
  std::vector<uint16_t> priorities;
  for (const efi::BbsEntry& entry : bios.table) priorities.push_back(uint16_t{entry.bootPriority});
  return priorities;
}

BoxRecorder::BoxRecorder() {
  // The replacement is a plain function pointer and cannot capture, which is why `texts` and
  // `answer` are static and shared by all recorders.
  gPostManager.ShowInfoBox = [](const char16_t*, const char16_t* text, MsgBoxType, uint8_t* selection)
                                 EFIAPI {
                                   texts.push_back(text);
                                   *selection = answer;
                                   return EFI_SUCCESS;
                                 };
}

}  // namespace zentor
