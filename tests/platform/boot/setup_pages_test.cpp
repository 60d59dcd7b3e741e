// The boot manager's parts of the setup pages, as their user meets them.
#include "tests/platform/boot/boot_test.h"
#include "tests/support/reference_images.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

class BootPagesTest : public BootTest, protected SetupUser {
 protected:
  BootPagesTest() : SetupUser(machine) {}
};

TEST_F(BootPagesTest, PrioritiesOfOptionsDriversAndLegacyDevicesAreSaved) {
  PutLoaders({kLoadOptionActive, kLoadOptionActive});
  InstallLegacyBios({BbsDeviceType::kCdRom, BbsDeviceType::kHardDisk, BbsDeviceType::kHardDisk});
  PutBootOption(3, LegacyPath(BbsDeviceType::kCdRom));
  PutBootOption(4, LegacyPath(BbsDeviceType::kHardDisk));
  PutLegacyOrder({{3, {0}}, {2, {1, 2}}});
  PutVariable(Global(u"Driver0001"), LoadOption(kLoadOptionActive, u"RAID", Nowhere().bytes()));
  PutVariable(Global(u"Driver0002"), LoadOption(kLoadOptionActive, u"NTFS", Nowhere().bytes()));
  EnterSetup();

  Open({u"Boot", u"Driver Priorities"});
  Choose(u"Driver Option #1", u"NTFS");
  Press(efi::ScanCode::kEscape);
  Activate(u"Hard Drive BBS Priorities");
  Choose(u"Boot Option #1", u"Disabled");
  EXPECT_EQ(ValueOf(u"Boot Option #1"), u"USB 2 HDD");
  SaveScreenPicture("legacy_order");
  Press(efi::ScanCode::kEscape);
  Choose(u"Boot Option #1", u"USB 2 HDD");
  Choose(u"Boot Option #2", u"Disabled");
  SaveAndReset();

  EXPECT_THAT(ReadBootOrder(), ElementsAre(4, 3, 1, 2));
  EXPECT_FALSE(IsStoredActive(2));
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(Order{2, 0xFF01}, Order{0}));
  EXPECT_THAT(ParseOrder(efi::ReadStored(variables::kDriverOrder).value()), ElementsAre(2, 1));
}

TEST_F(BootPagesTest, AControllerIsRepairedFromTheDriverHealthPage) {
  EnterSetup();
  Open({u"Advanced", u"Driver Health", u"Storage Array Driver     Repair Required"});
  Activate(u"Mirrored Array 1     Repair Required");
  EXPECT_TRUE(machine.Logged("array rebuilt"));
  EXPECT_TRUE(Shows(u"Mirrored Array 1     Healthy"));
  Press(efi::ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Storage Array Driver     Healthy"));
}

}  // namespace
}  // namespace zentor
