/*
 * Checks the reads of both byte orders and of strings, and that a failed read stays failed.
 */
#include "base/byte_reader.h"

#include <gtest/gtest.h>

#include "base/byte_writer.h"

namespace zentor {
namespace {

TEST(ByteReader, ReadsFieldsInBothByteOrders) {
  const uint8_t data[] = {0x34, 0x12, 0x12, 0x34, 'a', 0, 0, 0, 'b', 0, 'c'};
  ByteReader in(BytesOf(data));
  EXPECT_EQ(in.U16(), 0x1234);
  EXPECT_EQ(in.U16Be(), 0x1234);
  EXPECT_EQ(in.Utf16z(), u"a");
  EXPECT_EQ(in.Ascii(3), "b");
  EXPECT_TRUE(in.ok() && in.AtEnd());
}

TEST(ByteReader, AnOverrunFailsForGood) {
  // Twelve bytes with no terminator. SIZE_MAX / 2 + 2 characters, doubled to bytes, wraps round to
  // 2, which would seem to fit.
  const Bytes data = ByteWriter().Utf16(u"no end").Take();
  void (*const overruns[])(ByteReader&) = {
      [](ByteReader& in) { EXPECT_EQ(in.Utf16z(), u""); },
      [](ByteReader& in) { in.Skip(1).Bytes(SIZE_MAX); },
      [](ByteReader& in) { in.Utf16(SIZE_MAX / 2 + 2); },
      [](ByteReader& in) { in.Seek(13); },
  };
  for (const auto overrun : overruns) {
    ByteReader in(data);
    overrun(in);
    // Going back to the start does not clear the failure.
    EXPECT_EQ(in.Seek(0).U8(), 0);
    EXPECT_FALSE(in.ok());
  }
}

}  // namespace
}  // namespace zentor
