// A downloaded archive whose header promises more than its data holds, or more than its data could inflate
// to.
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "tests/support/allocations.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/pictures.h"
#include "update/net/zip_archive.h"

namespace zentor {
namespace {

constexpr size_t kCompressedSizeOffset = 18;
constexpr size_t kUncompressedSizeOffset = 22;

class ZipMemberSize : public testing::Test {
  Machine machine_;
};

// By Debian's zip, packing as hard as it can.
Bytes Zipped(const Bytes& rom) {
  WriteHostFile(ScratchPath("ROM.CAP"), rom);
  // Into a file, so that the sizes go into the local header rather than after the data.
  return OutputOf("cd \"$(dirname '" + ScratchPath("ROM.CAP") +
                  "')\" && rm -f rom.zip && zip -q -X -9 rom.zip ROM.CAP && cat rom.zip");
}

void Promise(Bytes& archive, uint32_t size) {
  StoreLittleEndian(std::span(archive).subspan(kUncompressedSizeOffset, 4), size);
}

TEST_F(ZipMemberSize, AMemberMustUnpackToTheWholeSizeItsHeaderGives) {
  ByteWriter writer;
  for (int i = 0; i < 3000; ++i) writer.U16(uint16_t(i * 7));
  const Bytes rom = writer.Take();
  const Bytes archive = Zipped(rom);
  ZipMember member;
  ASSERT_EQ(UnzipRom(archive, member), EFI_SUCCESS);
  ASSERT_EQ(member.content, rom);

  // The check value still matches what the data inflates to; only the size promised is larger.
  for (const uint32_t more : {1u, 4096u}) {
    Bytes promising = archive;
    Promise(promising, rom.size() + more);
    EXPECT_EQ(UnzipRom(promising, member), EFI_CRC_ERROR) << more;
  }
}

// Each deflate symbol takes at least a bit, and a match of at most 258 bytes takes two symbols: n bytes of
// data give at most 1032 n.
TEST_F(ZipMemberSize, AClaimBeyondWhatTheDataCouldInflateToIsRefusedBeforeItsBufferIsMade) {
  if (!WatchAllocations()) GTEST_SKIP() << "allocations cannot be watched in this build";
  const Bytes zeros(1 << 20);
  const Bytes archive = Zipped(zeros);
  const auto compressed = uint32_t(LoadLittleEndian(std::span(archive).subspan(kCompressedSizeOffset, 4)));
  ZipMember member;
  ASSERT_EQ(UnzipRom(archive, member), EFI_SUCCESS) << "packed into " << compressed << " bytes";
  ASSERT_EQ(member.content, zeros);

  constexpr size_t kMostExpected = 256 << 10;
  for (const uint32_t claim : {compressed * 1032 + 1, uint32_t{64} << 20}) {
    Bytes claiming = archive;
    Promise(claiming, claim);
    TakeLargestAllocation();
    EXPECT_EQ(UnzipRom(claiming, member), EFI_CRC_ERROR) << claim;
    EXPECT_LT(TakeLargestAllocation(), kMostExpected) << claim;
  }
}

}  // namespace
}  // namespace zentor
