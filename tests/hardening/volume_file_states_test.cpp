// Firmware volumes as flash leaves them: copies of a file that were deleted or never finished lie before the
// live one, and erased space reads as ones or as zeros, as the volume's attributes say.
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "base/firmware_file_system.h"
#include "include/protocols/bios_flash.h"
#include "tests/support/machine.h"
#include "update/bios_image.h"

namespace zentor {
namespace {

using efi::FileType;
using efi::SectionType;

constexpr uint32_t kErasePolarity = 0x800;
constexpr Guid kFont = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_guid;

// The states below as an erase polarity of 1 writes them; with 0 each bit is the other way round.
enum State : uint8_t {
  kHeaderOnly = 0xFE,     // header being written, its size not yet
  kHeaderInvalid = 0xDE,  // and given up
  kDataUnwritten = 0xFC,  // header valid, data being written
  kValid = 0xF8,
  kUpdating = 0xF0,  // marked for update, the data still valid
  kDeleted = 0xE8,
};

struct Polarity {
  uint32_t attributes;
  std::byte erased;
};
constexpr Polarity kPolarities[] = {{kErasePolarity, std::byte{0xFF}}, {0, std::byte{0x00}}};

Bytes Section(SectionType type, std::string_view text) {
  ByteWriter section;
  section.U32(uint32_t(type) << 24 | (text.size() + 4)).Ascii(text);
  return section.Zeros(-section.size() % 4).Take();
}

Bytes File(const Polarity& polarity, const Guid& name, FileType type, uint8_t state, ByteSpan body) {
  const uint8_t written = polarity.erased == std::byte{0xFF} ? state : uint8_t(~state);
  ByteWriter file;
  file.Write(name).U16(0).Write(type).U8(0).U32(uint32_t(written) << 24 | (body.size() + 24)).Append(body);
  return file.Zeros(-file.size() % 8).Take();
}

// A header alone, as a tool that stopped before it wrote the size leaves it.
Bytes HeaderOnly(const Polarity& polarity, const Guid& name, uint8_t state = kHeaderOnly) {
  Bytes header = File(polarity, name, FileType::kDriver, state, {});
  std::fill(header.begin() + 20, header.begin() + 23, polarity.erased);
  return header;
}

// With erased space after the files, as on flash.
Bytes Volume(const Polarity& polarity, std::initializer_list<Bytes> files) {
  constexpr size_t kSize = 4096;
  ByteWriter volume;
  volume.Zeros(32).U64(kSize).Ascii("_FVH").U32(polarity.attributes).U16(72).U16(0).U16(0).Zeros(18);
  for (const Bytes& file : files) volume.Append(file);
  Bytes bytes = volume.Take();
  bytes.resize(kSize, polarity.erased);
  return bytes;
}

std::string AsText(const std::optional<Bytes>& found) {
  return found ? std::string(reinterpret_cast<const char*>(found->data()), found->size()) : "(none)";
}

std::string AsText(const std::optional<ByteSpan>& found) {
  return found ? std::string(reinterpret_cast<const char*>(found->data()), found->size()) : "(none)";
}

class VolumeFileStates : public testing::Test {
  Machine machine_;
};

TEST_F(VolumeFileStates, OnlyALiveFilesCodeIsTakenWhicheverWayFlashIsErased) {
  for (const Polarity& polarity : kPolarities) {
    SCOPED_TRACE(polarity.attributes);
    const auto driver = [&](uint8_t state, std::string_view code) {
      return File(polarity, kFlashDriverFile, FileType::kDriver, state, Section(SectionType::kPe32, code));
    };
    const struct {
      const char* what;
      Bytes volume;
      const char* found;
    } cases[] = {
        {"alone", Volume(polarity, {driver(kValid, "live code")}), "live code"},
        {"after a deleted copy",
         Volume(polarity, {driver(kDeleted, "old code"), driver(kValid, "live code")}), "live code"},
        {"after copies never finished",
         Volume(polarity,
                {HeaderOnly(polarity, kFlashDriverFile), driver(kDataUnwritten, "half code"),
                 HeaderOnly(polarity, kFlashDriverFile, kHeaderInvalid), driver(kValid, "live code")}),
         "live code"},
        {"marked for update", Volume(polarity, {driver(kUpdating, "live code")}), "live code"},
        {"deleted only", Volume(polarity, {driver(kDeleted, "old code")}), "(none)"},
    };
    for (const auto& test : cases) {
      EXPECT_EQ(AsText(FindFfsSection(test.volume, kFlashDriverFile, SectionType::kPe32)), test.found)
          << test.what;
    }
  }
}

TEST_F(VolumeFileStates, RawSectionsInPlaceFollowTheSameStates) {
  for (const Polarity& polarity : kPolarities) {
    SCOPED_TRACE(polarity.attributes);
    const auto font = [&](uint8_t state, std::string_view tables) {
      return File(polarity, kFont, FileType::kFreeform, state, Section(SectionType::kRaw, tables));
    };
    const Bytes volume =
        Volume(polarity, {HeaderOnly(polarity, kFont), font(kDeleted, "old tables"), font(kValid, "tables")});
    EXPECT_EQ(AsText(FindRawSectionInVolume(volume, kFont)), "tables");
  }
}

}  // namespace
}  // namespace zentor
