// A downloaded archive whose header promises more than its data holds.
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/pictures.h"
#include "update/net/zip_archive.h"

namespace zentor {
namespace {

constexpr size_t kUncompressedSizeOffset = 22;

class ZipMemberSize : public testing::Test {
  Machine machine_;
};

TEST_F(ZipMemberSize, AMemberMustUnpackToTheWholeSizeItsHeaderGives) {
  ByteWriter writer;
  for (int i = 0; i < 3000; ++i) writer.U16(uint16_t(i * 7));
  const Bytes rom = writer.Take();
  WriteHostFile(ScratchPath("ROM.CAP"), rom);
  // Into a file, so that the sizes go into the local header rather than after the data.
  const Bytes archive = OutputOf("cd \"$(dirname '" + ScratchPath("ROM.CAP") +
                                 "')\" && zip -q -X rom.zip ROM.CAP && cat rom.zip");
  ZipMember member;
  ASSERT_EQ(UnzipRom(archive, member), EFI_SUCCESS);
  ASSERT_EQ(member.content, rom);

  // The check value still matches what the data inflates to; only the size promised is larger.
  for (const uint32_t more : {1u, 4096u}) {
    Bytes promising = archive;
    StoreLittleEndian(std::span(promising).subspan(kUncompressedSizeOffset, 4), rom.size() + more);
    EXPECT_EQ(UnzipRom(promising, member), EFI_CRC_ERROR) << more;
  }
}

}  // namespace
}  // namespace zentor
