#include "engine/value_cache.h"
#include "include/boot_order.h"
#include "platform/boot/legacy_groups.h"
#include "tests/platform/boot/boot_test.h"

namespace zentor {
namespace {

using enum BbsDeviceType;
constexpr uint32_t kDisks = 2;
constexpr uint32_t kNetworkCards = 6;

class LegacyOrderTest : public BootTest {
 protected:
  // Option 1 has the disks 2, 0, 1 and option 2 the disks 3, 4; option 3 is no legacy option.
  void PutTwoGroups() {
    InstallLegacyBios({kHardDisk, kHardDisk, kHardDisk, kHardDisk, kHardDisk});
    PutBootOption(1, LegacyPath(kHardDisk));
    PutBootOption(2, LegacyPath(kHardDisk));
    PutBootOption(3, Nowhere());
    PutBootOrder({1, 2, 3});
    PutLegacyOrder({{kDisks, {2, 0, 1}}, {kDisks, {3, 4}}});
  }

  static void Choose(size_t slot, uint16_t value) {
    const size_t offset =
        CurrentLegacyGroup()->legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize + 2 * slot;
    ASSERT_EQ(SetQuestionNumber(kLegacyOrderVariable, offset, 2, value), EFI_SUCCESS);
  }
};

TEST_F(LegacyOrderTest, GroupsFollowTheBootOrderAndOnlyListedDevicesStayDisabled) {
  InstallLegacyBios({kNetwork, kHardDisk, kHardDisk, kHardDisk});
  PutBootOption(1, LegacyPath(kNetwork));
  PutBootOption(2, LegacyPath(kHardDisk));
  PutBootOption(3, LegacyPath(kHardDisk));
  PutBootOrder({1, 2, 3});
  PutLegacyOrder({{kDisks, {0xFF02, 0xFF03, 0x77, 1}}, {kNetworkCards, {0xFF00}}});
  PutVariable(kDisabledDevices,
              ByteWriter().Append(bios.paths[0].bytes()).Append(bios.paths[2].bytes()).bytes());
  LoadOptions();

  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(Order{0}, Order{3, 1, 0xFF02}));
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2));
  EXPECT_EQ(efi::ReadStoredValue<uint16_t>(variables::kLegacyGroupCount).value(), 2);
  EXPECT_EQ(CountBootDevices(), 4);
  EXPECT_EQ(*GetBootDeviceName(1), u"USB 3 HDD");
  EXPECT_TRUE(IsBootDeviceDisabled(3, /*edited=*/false));

  // The option without devices is in no order, and a save leaves it as it is.
  EXPECT_EQ(SaveBootOrder(gValueCache[kBootOrderVariable]), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2));
  EXPECT_TRUE(IsStoredActive(3));
}

TEST_F(LegacyOrderTest, AMalformedOrderIsLeftAlone) {
  PutTwoGroups();
  const Bytes broken = ByteWriter().U32(kDisks).U16(4).U16(0).U32(kDisks).U16(8).U16(1).Take();
  PutVariable(variables::kLegacyOrder, broken);
  LoadOptions();
  EXPECT_EQ(SaveLegacyDevOrder(gValueCache[kLegacyOrderVariable]), EFI_SUCCESS);

  EXPECT_EQ(efi::ReadStored(variables::kLegacyOrder).value(), broken);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2, 3));
  EXPECT_EQ(CountBootDevices(), 1);
}

TEST_F(LegacyOrderTest, PrioritiesStartAtWhatIsBooted) {
  constexpr uint16_t kNone = efi::kBbsUnprioritized;
  PutTwoGroups();
  LoadOptions();
  bios.table[1].bootPriority = efi::kBbsIgnoreEntry;

  EXPECT_EQ(Launch([] { return LaunchBootOption(2, Order{2, 3}); }), EFI_DEVICE_ERROR);
  EXPECT_THAT(Priorities(), ElementsAre(kNone, efi::kBbsIgnoreEntry, kNone, 0, 1));
  EXPECT_EQ(bios.boots, 2) << "one attempt for each device of the group";

  EXPECT_EQ(Launch([] { return BootDeviceFromMenu(4); }), EFI_DEVICE_ERROR);
  EXPECT_THAT(Priorities(), ElementsAre(2, efi::kBbsIgnoreEntry, 1, 3, 0));
}

TEST_F(LegacyOrderTest, TheDefaultGroupsTakeTheStoredGroupsPlaces) {
  const auto orderOf = [](std::initializer_list<LegacyDevOrderGroup> groups) {
    Bytes order;
    for (const LegacyDevOrderGroup& group : groups) AppendLegacyGroup(order, group);
    return order;
  };
  InstallLegacyBios({BbsDeviceType::kHardDisk, BbsDeviceType::kHardDisk, BbsDeviceType::kCdRom});
  PutLegacyOrder({{3, {0xFF02}}, {2, {1, 0}}});

  EXPECT_EQ(BuildDefaultLegacyOrder(orderOf({{2, {0, 1}}, {3, {2}}})), orderOf({{3, {2}}, {2, {0, 1}}}));
  EXPECT_THAT(BuildDefaultLegacyOrder(orderOf({{2, {0, 1}}})), IsEmpty()) << "made for other devices";
}

TEST_F(LegacyOrderTest, EditsAreSavedInBootOrderAndDefaultsUndoThem) {
  PutTwoGroups();
  const Bytes defaults = efi::ReadStored(variables::kLegacyOrder).value();
  LoadOptions();
  EXPECT_EQ(DeleteBootOption(1), EFI_UNSUPPORTED);

  SelectLegacyBootGroup(0);
  Choose(0, 1);
  EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(1)), u"USB 1 HDD");
  SelectLegacyBootGroup(1);
  Choose(0, gDisabledBootMarker);
  Choose(0, gDisabledBootMarker);
  EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(2)), u"Disabled in BBS Order");
  EXPECT_FALSE(IsLegacyOptionBootable(*FindBootOption(2)));
  Choose(1, 4);

  Bytes& cached = gValueCache[kLegacyOrderVariable];
  EXPECT_EQ(SaveBootOrder(OrderBytes(Order{2, 1, 3})), EFI_SUCCESS);
  EXPECT_EQ(SaveLegacyDevOrder(cached), EFI_SUCCESS);
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(Order{4, 0xFF03}, Order{1, 0, 2}));
  EXPECT_EQ(efi::ReadStored(kDisabledDevices).value(), ToBytes(bios.paths[3].bytes()));
  EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(2)), u"USB 4 HDD");

  EXPECT_EQ(SortLegacyDevOrderByBootOrder(cached, defaults), EFI_SUCCESS);
  EXPECT_EQ(SaveLegacyDevOrder(cached), EFI_SUCCESS);
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(Order{3, 4}, Order{2, 0, 1}));
  EXPECT_TRUE(efi::ReadStored(kDisabledDevices).absent());
}

}  // namespace
}  // namespace zentor
