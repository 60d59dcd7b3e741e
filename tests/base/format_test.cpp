/*
 * Checks conversions that follow each argument's own type, and formats that do not match their
 * arguments.
 */
#include "base/format.h"

#include <gtest/gtest.h>

namespace zentor {
namespace {

TEST(Format, Conversions) {
  // The argument sets the width: int8_t{-1} under %u is 255, not 4294967295, and %d shows all 64
  // bits.
  const std::pair<std::string, const char*> cases[] = {
      {Format("%d %u", int8_t{-1}, int8_t{-1}), "-1 255"},
      {Format("%d %ld", INT64_MIN, UINT64_MAX), "-9223372036854775808 18446744073709551615"},
      {Format("%04X %x %02d %04d", 0xAB, 0xAB, 7, -7), "00AB ab 07 -007"},
      {Format("[%-4s][%4a][%.2s]", u"ab", "cd", u"efg"), "[ab  ][  cd][ef]"},
      {Format("%c 5%% %r", u'x', EFI_NOT_FOUND), "x 5% Not Found"},
      {Format("%g", "7B59104A-C00D-4158-87FF-F04D6396A915"_guid), "7B59104A-C00D-4158-87FF-F04D6396A915"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, AForeignFormatCannotReadPastItsArguments) {
  // A missing argument prints nothing, and a lone % stays.
  EXPECT_EQ(Format("%s and %s, 100%", 5), "5 and , 100%");
  EXPECT_EQ(Format("%99999999999999999999d", 1).size(), 256u);
}

}  // namespace
}  // namespace zentor
