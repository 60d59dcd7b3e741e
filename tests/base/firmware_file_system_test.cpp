// Finding a file's raw section where a volume lies, without copying it.
#include "base/firmware_file_system.h"

#include <gtest/gtest.h>

#include "base/byte_writer.h"

namespace zentor {
namespace {

using efi::FileType;
using efi::SectionType;

constexpr Guid kWanted = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_guid;
constexpr Guid kOther = "11111111-2222-3333-4444-555555555555"_guid;
// With this bit set, erased flash reads as ones, so a state bit counts when it is 0: 0xF8 is the
// complement of 0x07, the state used in the volume without polarity.
constexpr uint32_t kErasePolarity = 0x800;
constexpr uint8_t kValid = 0xF8;    // with erase polarity: constructed, header valid, data valid
constexpr uint8_t kDeleted = 0xE8;  // and then deleted
const Bytes kFont = ByteWriter().Ascii("the font's tables").Take();

// The 24-bit size counts the 4-byte header but not the padding: kFont's 17 bytes give a size of
// 21, and 3 zeros bring the section to 24.
Bytes Section(SectionType type, ByteSpan body) {
  ByteWriter section;
  section.U32(uint32_t(type) << 24 | (body.size() + 4)).Append(body);
  return section.Zeros(-section.size() % 4).Take();
}

// A `claimed` of 0 stands for the true size, the 24-byte header included; another value lets the
// header lie about the length.
Bytes File(const Guid& name, ByteSpan sections, uint8_t state = kValid, uint32_t claimed = 0) {
  ByteWriter file;
  const uint32_t size = claimed ? claimed : sections.size() + 24;
  file.Write(name).U16(0).Write(FileType::kFreeform).U8(0).U32(uint32_t(state) << 24 | size).Append(sections);
  return file.Zeros(-file.size() % 8).Take();
}

Bytes Volume(std::initializer_list<Bytes> files, uint32_t attributes = kErasePolarity) {
  ByteWriter volume;
  size_t size = 72;
  for (const Bytes& file : files) size += file.size();
  // The header adds up to the 72 bytes that it states, a multiple of 8, so the files behind it
  // stay aligned.
  volume.Zeros(32).U64(size).Ascii("_FVH").U32(attributes).U16(72).U16(0).U16(0).Zeros(18);
  for (const Bytes& file : files) volume.Append(file);
  return volume.Take();
}

// Must stand below kFont: globals of one source file are initialised in the order of their
// definitions.
const Bytes kRaw = Section(SectionType::kRaw, kFont);

Bytes Joined(Bytes first, ByteSpan second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(FirmwareFileSystem, FindsTheRawSectionWhereItLies) {
  // 14 bytes, padded to 16: the raw section is found only if the search rounds each size up to 4.
  const Bytes kName = Section(SectionType::kUserInterface, ByteWriter().Utf16z(u"font").bytes());
  const Bytes volume = Volume({File(kOther, kRaw), File(kWanted, Joined(kName, kRaw))});
  const auto found = FindRawSectionInVolume(volume, kWanted);
  ASSERT_TRUE(found);
  EXPECT_TRUE(std::equal(found->begin(), found->end(), kFont.begin(), kFont.end()));
  // The result is a view into the volume, so it must not outlive it.
  EXPECT_GE(found->data(), volume.data());
  EXPECT_LE(found->data() + found->size(), volume.data() + volume.size());
}

TEST(FirmwareFileSystem, PassesOverWhatIsNotThereForGoodOrNotWhole) {
  const Bytes compressed = Section(SectionType::kCompression, ByteWriter().U32(0).U8(0).bytes());
  const struct {
    const char* what;
    Bytes volume;
    bool found;
  } kCases[] = {
      {"a deleted copy before the live one", Volume({File(kWanted, kRaw, kDeleted), File(kWanted, kRaw)}),
       true},
      {"only a deleted copy", Volume({File(kWanted, kRaw, kDeleted)}), false},
      {"states without erase polarity", Volume({File(kWanted, kRaw, 0x07)}, 0), true},
      {"an encapsulation ahead of the raw section", Volume({File(kWanted, Joined(compressed, kRaw))}), false},
      {"a file longer than the volume", Volume({File(kWanted, kRaw, kValid, 0x1000)}), false},
      {"no volume signature", Bytes(200), false},
      {"another file only", Volume({File(kOther, kRaw)}), false},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(FindRawSectionInVolume(test.volume, kWanted).has_value(), test.found) << test.what;
  }
}

TEST(FirmwareFileSystem, AVolumeClaimingMoreThanThereIsIsNotRead) {
  const Bytes volume = Volume({File(kWanted, kRaw)});
  // The header still claims 72 + 48 = 120 bytes where 112 are left; the font's last 5 are gone.
  const Bytes cut(volume.begin(), volume.end() - 8);
  EXPECT_FALSE(FindRawSectionInVolume(cut, kWanted));
}

}  // namespace
}  // namespace zentor
