// Finding the flash driver in an image file, and what must hold before it is started.
#include "update/bios_image.h"

#include <gtest/gtest.h>
#include <sha2.h>

#include "base/byte_writer.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/decompress.h"
#include "include/protocols/bios_flash.h"
#include "tests/support/machine.h"
#include "tests/update/bios_images.h"
#include "update/flash_driver.h"

namespace zentor {
namespace {

using efi::FileType;
using efi::SectionType;

constexpr Guid kOtherGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint32_t kErasePolarity = 0x800;  // the states below are written for it
const Bytes kCode = ByteWriter().Ascii("the driver's code").Take();

Bytes Section(SectionType type, ByteSpan body) {
  return ByteWriter().U32(uint32_t(type) << 24 | (body.size() + 4)).Append(body).Take();
}

Bytes Stored(ByteSpan sections) {
  return Section(SectionType::kCompression, ByteWriter().U32(sections.size()).U8(0).Append(sections).bytes());
}

Bytes File(const Guid& name, FileType type, ByteSpan body) {
  ByteWriter file;
  file.Write(name).U16(0).Write(type).U8(0).U32(0xF8 << 24 | (body.size() + 24)).Append(body);
  return file.Zeros(-file.size() % 8).Take();
}

Bytes Volume(ByteSpan files, uint16_t extension = 0) {
  ByteWriter volume;
  volume.Zeros(32)
      .U64(72 + files.size())
      .Ascii("_FVH")
      .U32(kErasePolarity)
      .U16(72)
      .U16(0)
      .U16(extension)
      .Zeros(18);
  return volume.Append(files).Take();
}

Bytes DriverVolume(ByteSpan sections) { return Volume(File(kFlashDriverFile, FileType::kDriver, sections)); }

Bytes Patched(Bytes file, size_t offset, size_t width, uint64_t value) {
  StoreLittleEndian(std::span(file).subspan(offset, width), value);
  return file;
}

Bytes Lengthened(Bytes file, size_t erased) {
  file.resize(file.size() + erased, std::byte{0xFF});
  return file;
}

// Makes the digest that the board's driver checks right again, for an image without a capsule header.
Bytes WithDigest(Bytes file) {
  constexpr size_t kDigestOffset = 72 + 24 + 64;
  SHA2_CTX context;
  SHA256Init(&context);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  SHA256Update(&context, bytes, kDigestOffset);
  SHA256Update(&context, bytes + kDigestOffset + SHA256_DIGEST_LENGTH,
               file.size() - kDigestOffset - SHA256_DIGEST_LENGTH);
  SHA256Final(reinterpret_cast<uint8_t*>(&file[kDigestOffset]), &context);
  return file;
}

class BiosImageTest : public testing::Test {
 protected:
  static std::optional<Bytes> Find(ByteSpan file) {
    return FindFfsSection(file, kFlashDriverFile, SectionType::kPe32);
  }

  static Status Load(Bytes file) { return LoadFlashDriverFromImage(file); }

  Machine machine;
  const Bytes code = Section(SectionType::kPe32, kCode);
};

TEST_F(BiosImageTest, TheDriverIsFoundHoweverItIsPacked) {
  for (const char* options : {"", "--no-capsule", "--packing stored", "--packing lzma --no-capsule"}) {
    EXPECT_EQ(Find(MakeBiosImage(kCode, options)), kCode) << options;
  }
  static efi::GuidedSectionExtraction unwrap{
      [](efi::GuidedSectionExtraction*, const void* section, void** output, size_t* size, uint32_t*) EFIAPI {
        *size = LoadLittleEndian(BytesAt(section, 3)) - 24;
        *output = efi::PoolCopy(BytesAt(static_cast<const char*>(section) + 24, *size));
        return EFI_SUCCESS;
      }};
  efi::Handle handle = nullptr;
  ASSERT_EQ(efi::Install(handle, kOtherGuid, &unwrap), EFI_SUCCESS);
  const Bytes plain = DriverVolume(code);
  const Bytes images[] = {
      // After padding and another volume.
      ByteWriter().Zeros(8192).Append(Volume(File(kOtherGuid, FileType::kDriver, code))).Append(plain).Take(),
      // In a volume in a packed section of a volume.
      Volume(File(kOtherGuid, FileType::kVolumeImage, Stored(Section(SectionType::kVolumeImage, plain)))),
      // Behind an extended volume header.
      Volume(ByteWriter().Zeros(16).U32(20).U32(0).Append(ByteSpan(plain).subspan(72)).bytes(), 72),
      // In a GUID-defined section, and in one with a 32-bit size.
      DriverVolume(Section(SectionType::kGuidDefined,
                           ByteWriter().Write(kOtherGuid).U16(24).U16(0).Append(code).bytes())),
      DriverVolume(ByteWriter().U32(0x10FFFFFF).U32(kCode.size() + 8).Append(kCode).bytes()),
  };
  for (const Bytes& image : images) EXPECT_EQ(Find(image), kCode) << &image - images;
}

TEST_F(BiosImageTest, NoLengthIsTrusted) {
  const Bytes plain = DriverVolume(code);
  const Bytes capsule = MakeBiosImage(kCode);
  const Bytes lzma = MakeBiosImage(kCode, "--packing lzma --no-capsule");
  constexpr size_t kLzmaHeader = 72 + 120 + 24 + 9;
  Bytes nested = code;
  for (int i = 0; i < 50; ++i) nested = Stored(nested);

  const std::pair<const char*, Bytes> images[] = {
      {"empty", {}},
      {"volume of no length", Patched(plain, 32, 8, 0)},
      {"volume too long", Patched(plain, 32, 8, UINT64_MAX)},
      {"extension outside", Patched(plain, 52, 2, 0xFFF0)},
      {"file of no size", Patched(plain, 72 + 20, 3, 0)},
      {"file too long", Patched(plain, 72 + 20, 3, 0x1000)},
      {"section of no size", Patched(plain, 96, 3, 0)},
      {"section too long", Patched(plain, 96, 3, code.size() + 1)},
      {"second volume cut short", ByteWriter().Append(plain).Append(ByteSpan(plain).first(80)).Take()},
      {"capsule claims more", Patched(capsule, 24, 4, capsule.size() + 1)},
      {"capsule offset outside", Patched(capsule, 28, 2, 0xFFFF)},
      {"huge LZMA output", Patched(lzma, kLzmaHeader + 5, 8, uint64_t{1} << 40)},
      {"LZMA stream too short", Patched(lzma, kLzmaHeader + 5, 8, 5000)},
      {"nested too deep", DriverVolume(nested)},
  };
  for (const auto& [what, image] : images) EXPECT_FALSE(Find(image)) << what;
  EXPECT_EQ(Find(Patched(lzma, kLzmaHeader + 1, 4, UINT32_MAX)), kCode)
      << "a huge dictionary is not allocated";
  EXPECT_EQ(Find(Patched(capsule, 24, 4, 100)), kCode) << "not a capsule, so searched from its first byte";
}

TEST_F(BiosImageTest, OnlyTheResidentDriversWordStartsAFilesCode) {
  const Bytes good = MakeBiosImage(GoodFlashDriver());
  EXPECT_EQ(Load(good), EFI_SECURITY_VIOLATION) << "there is no resident driver";
  board::InstallFlashDriver();
  EXPECT_EQ(Load(Patched(good, good.size() - 1, 1, 0)), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(Load(MakeBiosImage(GoodFlashDriver(), "--model OTHER")), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(Load(WithDigest(Patched(Lengthened(MakeBiosImage(GoodFlashDriver(), "--no-capsule"), 8), 32, 8,
                                    good.size() - 4096 + 8))),
            EFI_SECURITY_VIOLATION)
      << "a volume that ends inside a block of the chip";
  EXPECT_EQ(gFlashDriverStarts, 0);

  // A driver from a file, which accepts anything, gets no say about the next file.
  ASSERT_EQ(Load(good), EFI_SUCCESS);
  ASSERT_EQ(efi::HandlesWith<BiosFlashProtocol>().size(), 1u);
  // What a file's driver says of itself is not taken for the running BIOS.
  efi::Locate<BiosFlashProtocol>()->data->model = "OTHER";
  EXPECT_EQ(VerifiedBiosInfo().model, "OTHER");
  EXPECT_EQ(RunningBiosInfo().model, "Q610M-ORIOLE");
  efi::Locate<BiosFlashProtocol>()->Verify = [](void*, BiosFlashProtocol::ProgressCallback, size_t,
                                                BiosFlashProtocol*) EFIAPI { return 0u; };
  EXPECT_EQ(Load(Patched(good, good.size() - 1, 1, 0)), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(gFlashDriverStarts, 1);
}

TEST_F(BiosImageTest, ADriverThatDoesNotComeUpLeavesTheEarlierOne) {
  board::InstallFlashDriver();
  const auto* resident = efi::Locate<BiosFlashProtocol>();
  const auto never = [](efi::Handle) { return ADD_FAILURE(), EFI_SUCCESS; };
  const std::pair<Bytes, Status> drivers[] = {
      {kCode, EFI_LOAD_ERROR},
      {sim::MakeImage("refused", never, EFI_SECURITY_VIOLATION), EFI_LOAD_ERROR},
      {sim::MakeImage("failing", [](efi::Handle) { return EFI_DEVICE_ERROR; }), EFI_LOAD_ERROR},
  };
  for (const auto& [driver, expected] : drivers) {
    EXPECT_EQ(Load(MakeBiosImage(driver)), expected);
    EXPECT_EQ(efi::Locate<BiosFlashProtocol>(), resident);
    EXPECT_EQ(sim::LoadedImageCount(), 0u);
  }
  EXPECT_EQ(Load(MakeBiosImage(sim::MakeImage("idle", [](efi::Handle) { return EFI_SUCCESS; }))),
            EFI_SECURITY_VIOLATION);
  EXPECT_EQ(efi::Locate<BiosFlashProtocol>(), resident);
}

}  // namespace
}  // namespace zentor
