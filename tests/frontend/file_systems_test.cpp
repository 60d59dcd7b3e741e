/*
 * Tests the table of file systems and the functions that open, read, write and list files through
 * it. A scan fills the shared table gFileSystemTable from the simulated drives, and paths such as
 * fs0:\dir then pick a volume by its place in that table. So each test adds its drives and files
 * first, scans, and only then opens anything.
 */
#include "frontend/file_systems.h"

#include <gmock/gmock.h>

#include "efi/handles.h"
#include "sim/drive.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::Field;

class FileSystemsTest : public testing::Test {
 protected:
  static efi::FilePtr Open(std::u16string_view path, uint64_t mode) {
    return OpenFileOnVolume(gFileSystemTable, path, mode);
  }

  Machine machine;
};

// The stick is the second volume but the first USB one, so its name stays fs1 while its label in
// the USB list says fs0. Paths are opened by name, so the two must not be mixed up. The drive's
// own long label appears in neither.
TEST_F(FileSystemsTest, UsbLabelsCountFromZeroAndNamesKeepTheirPlace) {
  EXPECT_EQ(ScanFileSystems(), EFI_UNSUPPORTED);
  sim::AddDrive({.bus = sim::Bus::kSata});
  sim::Drive& stick =
      sim::AddDrive({.label = u"A LABEL OF MORE THAN FIFTEEN CHARACTERS", .capacity = 96 << 20});
  // A disc image on the stick: its path is the stick's with an optical node behind it. It counts
  // as a third volume but must not be offered as a second USB drive.
  efi::DevicePath discPath = efi::DevicePath(stick.volumePath()).Append(efi::NodeKind::kCdRom, Bytes(20));
  // Null makes the first install create the handle, and the second one adds the file system to
  // that same handle.
  efi::Handle disc = nullptr;
  ASSERT_EQ(efi::Install(disc, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(discPath.get())),
            EFI_SUCCESS);
  ASSERT_EQ(efi::Install<efi::SimpleFileSystem>(disc, stick), EFI_SUCCESS);

  ASSERT_EQ(ScanFileSystems(), EFI_SUCCESS);
  ASSERT_EQ(gFileSystemTable.volumes.size(), 3u);
  EXPECT_EQ(gFileSystemTable.volumes[1].label, u"fs1:\\ [96 MB]");
  ASSERT_EQ(gFileSystemTable.usbVolumes.size(), 1u);
  EXPECT_EQ(gFileSystemTable.usbVolumes[0].name, u"fs1:\\");
  EXPECT_EQ(gFileSystemTable.usbVolumes[0].label, u"fs0:\\ [USB 96 MB]");
  EXPECT_FALSE(Open(u"fs3:\\", efi::kFileRead));
  // This is 2 to the power of 64, which would wrap to 0 in a 64-bit number and open fs0.
  EXPECT_FALSE(Open(u"fs18446744073709551616:\\", efi::kFileRead));
}

TEST_F(FileSystemsTest, AWrittenFileHoldsJustTheNewContent) {
  sim::Drive& drive = sim::AddDrive({.capacity = 1 << 20});
  drive.PutFile(u"dir\\file", Bytes(100, std::byte{1}));
  ASSERT_EQ(ScanFileSystems(), EFI_SUCCESS);
  const Bytes content(40, std::byte{2});
  // The old file has 100 bytes and the new content 40. Without cutting the file, 60 old bytes
  // would remain behind the new ones.
  EXPECT_EQ(WriteWholeFile(*Open(u"fs0:\\dir\\file", kFileCreateReadWrite), content), EFI_SUCCESS);
  EXPECT_EQ(ReadWholeFile(*Open(u"fs0:\\dir\\file", efi::kFileRead)), content);
  // The limit is one byte below the file's 40, so nothing is returned rather than the first 39
  // bytes.
  EXPECT_FALSE(ReadWholeFile(*Open(u"fs0:\\dir\\file", efi::kFileRead), 39));
  EXPECT_TRUE(Failed(WriteWholeFile(*Open(u"fs0:\\large", kFileCreateReadWrite), Bytes(2 << 20))));
}

TEST_F(FileSystemsTest, AListingHasTheFoldersAndTheMatchingFiles) {
  sim::Drive& drive = sim::AddDrive();
  const std::u16string longName = std::u16string(200, u'z') + u".CMO";
  for (const std::u16string& name :
       {std::u16string(u"a.cmo"), std::u16string(u"b.Cmo"), std::u16string(u"sub\\c"), longName}) {
    drive.PutFile(u"dir\\" + name, Bytes(3));
  }
  ASSERT_EQ(ScanFileSystems(), EFI_SUCCESS);
  const auto named = [](const std::u16string& name) { return Field(&efi::FileDetails::name, name); };
  // The two endings are compared exactly, so b.Cmo matches neither. Folders are listed whatever
  // their name, and the 204 characters of the long name must come back uncut.
  EXPECT_THAT(*ListDirectory(gFileSystemTable, u"fs0:\\dir\\", u".cmo", u".CMO"),
              ElementsAre(named(u".."), named(u"a.cmo"), named(u"sub"), named(longName)));
  EXPECT_FALSE(ListDirectory(gFileSystemTable, u"fs0:\\none", u"", u""));
}

}  // namespace
}  // namespace zentor
