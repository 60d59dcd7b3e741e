/*
 * Opens files by name, URL and device path, and compares what is read with contents planted on
 * simulated drives, firmware volumes, memory and protocols. Nearly every check goes through Read,
 * which turns a missing or failing file into a text of its own. Devices are addressed by their
 * index among the handles of a protocol, so the order in which a test adds them matters.
 */
#include <SkStream.h>
#include <gtest/gtest.h>

#include <cstring>

#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "gui/files/vfs_devices.h"
#include "include/hardware.h"
#include "sim/drive.h"
#include "sim/volumes.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

// Takes the length from the view, so contents with zero bytes survive if their size is given.
Bytes Content(std::string_view text) { return ToBytes(BytesAt(text.data(), text.size())); }

// Reads from the current position to the end, so a file that has been partly read or moved gives
// just its rest.
std::string Read(const std::unique_ptr<VfsFile>& file) {
  if (!file) return "(none)";
  std::string text(file->GetSize() - file->GetPosition(), '\0');
  return Failed(file->Read(std::as_writable_bytes(std::span(text)))) ? "(failed)" : text;
}

template <typename Protocol>
std::string LastDevice(const std::string& prefix) {
  // The newest handle has the highest index. Counting spares the test from knowing how many the
  // machine already has.
  return prefix + std::to_string(efi::HandlesWith<Protocol>().size() - 1) + ":";
}

class FilesTest : public testing::Test {
 protected:
  Machine machine;
};

TEST_F(FilesTest, TheBuiltInFontReadsAllOrNothing) {
  EXPECT_FALSE(VfsOpen("droidsans.ttf"));
  EXPECT_FALSE(VfsOpen("file://DroidSans.ttf"));
  const std::unique_ptr<VfsFile> font = VfsOpen("DroidSans.ttf");
  ASSERT_TRUE(font);
  // With 6 bytes left, a read of 10 and a move by 7 both fail and leave the position alone, so the
  // final read still gets all 6.
  const uint64_t nearEnd = font->GetSize() - 6;
  Bytes buffer(10);
  EXPECT_EQ(font->Seek(nearEnd, SeekOrigin::kStart), EFI_SUCCESS);
  EXPECT_EQ(font->Read(buffer), EFI_END_OF_FILE);
  EXPECT_EQ(font->Seek(7, SeekOrigin::kCurrent), EFI_INVALID_PARAMETER);
  EXPECT_EQ(font->GetPosition(), nearEnd);
  EXPECT_EQ(Read(font).size(), 6u);
}

TEST_F(FilesTest, AUrlIsLookedForOnEveryVolume) {
  // Both drives hold a file of the same name. A URL without a volume takes the first match, while
  // FS1 or a label picks the second drive.
  sim::AddDrive().PutFile(u"both", Content("first"));
  sim::Drive& second = sim::AddDrive({.label = u"MY STICK"});
  second.PutFile(u"both", Content("second"));
  second.PutFile(u"dir\\one", Content("only"));

  EXPECT_EQ(Read(VfsOpen("file://both")), "first");
  EXPECT_EQ(Read(VfsOpen("FILE://dir\\one")), "only");
  EXPECT_EQ(Read(VfsOpen("file://FS1:\\both")), "second");
  // The label MY STICK is matched with its space as an underscore, and five characters of it are
  // enough.
  EXPECT_EQ(Read(VfsOpenDevice("MY_ST:\\both")), "second");
  // In turn: no such drive, no index, no device, an empty device name, an unknown device and a
  // missing file.
  for (const char* path : {"fs2:\\both", "fs:\\both", "both", ":\\both", "x0:\\both", "fs0:\\none"})
    EXPECT_FALSE(VfsOpenDevice(path)) << path;

  SkFILEStream stream("file://dir\\one");
  // The third byte stays zero and ends the text for the comparison below.
  char rest[3] = {};
  EXPECT_EQ(stream.getLength(), 4u);
  EXPECT_EQ(stream.skip(2) + stream.read(rest, 2), 4u);
  EXPECT_STREQ(rest, "ly");
  EXPECT_TRUE(stream.isAtEnd() && stream.rewind());
}

TEST_F(FilesTest, AFirmwareFileIsFoundByGuidOrName) {
  constexpr Guid kFile = "0123ABCD-2222-3333-4444-555555555555"_guid;
  // The name section holds Logo in UTF-16. The size is given because the text has zeros inside;
  // the tenth byte is the literal's own closing zero.
  efi::Handle volume =
      sim::AddVolume({{kFile, efi::SectionType::kUserInterface, Content({"L\0o\0g\0o\0\0", 10})},
                      {kFile, efi::SectionType::kRaw, Content("raw")}});
  const std::string device = LastDevice<efi::FirmwareVolume2>("fv");
  // The GUID may come without dashes, and the section type follows in hex: 19 is a raw section.
  // The file has no section of type 10, so asking for that one below fails.
  EXPECT_EQ(Read(VfsOpenDevice(device + "0123abcd222233334444555555555555:19")), "raw");
  EXPECT_EQ(Read(VfsOpenDevice(device + "\\LOGO", efi::kFileRead, efi::SectionType::kRaw)), "raw");
  // Without a type more than the raw section is read, so only the end is compared.
  EXPECT_TRUE(Read(VfsOpenDevice(device + "logo")).ends_with("raw"));
  EXPECT_FALSE(VfsOpenDevice(device + "logo:10"));
  EXPECT_FALSE(VfsOpenDevice(device + "other"));

  static efi::FirmwareVolumeBlock storage = {
      .GetPhysicalAddress = [](efi::FirmwareVolumeBlock*, efi::PhysicalAddress* address)
                                EFIAPI { return *address = 0x5000, EFI_SUCCESS; },
      .GetBlockSize =
          [](efi::FirmwareVolumeBlock*, uint64_t block, size_t* size, size_t* count) EFIAPI {
            *size = *count = 2;
            return block < 4 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
          }};
  ASSERT_EQ(efi::Install(volume, storage), EFI_SUCCESS);
  for (int i = 0; i < 8; ++i) GetHardware().Write8(0x5000 + i, 'a' + i);
  EXPECT_EQ(Read(VfsOpenDevice(device)), "abcdefgh");
  // Address and length are hex too: 3 bytes from 5002 skip a and b.
  EXPECT_EQ(Read(VfsOpenDevice("a:5002:3")), "cde");
}

TEST_F(FilesTest, BlockAndLoadFileDevicesRead) {
  // Fills each read with the low byte of its offset, so the text read tells where the read began:
  // offset 41 in hex gives the letter A.
  static efi::DiskIo disk = {
      .ReadDisk = [](efi::DiskIo*, uint32_t, uint64_t offset, size_t size, void* buffer)
                      EFIAPI { return std::memset(buffer, static_cast<char>(offset), size), EFI_SUCCESS; }};
  static efi::LoadFile loader = {[](efi::LoadFile*, const efi::DevicePathNode*, bool, size_t* size,
                                    void* buffer) EFIAPI {
    // The exchange stores the needed size and yields the room that the caller had. Too little room
    // is therefore answered with the size, and a second call with 4 bytes gets the contents.
    return std::exchange(*size, 4) < 4 ? EFI_BUFFER_TOO_SMALL : (std::memcpy(buffer, "boot", 4), EFI_SUCCESS);
  }};
  sim::AddDrive();
  efi::Handle device = efi::HandlesWith<efi::BlockIo>().back();
  ASSERT_EQ(efi::Install(device, disk), EFI_SUCCESS);
  ASSERT_EQ(efi::Install(device, loader), EFI_SUCCESS);

  EXPECT_EQ(Read(VfsOpenDevice(LastDevice<efi::BlockIo>("B") + "41:2")), "AA");
  EXPECT_FALSE(VfsOpenDevice(LastDevice<efi::BlockIo>("B") + "FFFFFFFFFF"));
  const std::unique_ptr<VfsFile> loaded = VfsOpenDevice("L0:");
  EXPECT_EQ(Read(loaded), "boot");
  EXPECT_EQ(loaded->Seek(0, SeekOrigin::kStart), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace zentor
