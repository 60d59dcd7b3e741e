/*
 * Converts values to text and back through tables of cases, with the expected result beside the
 * input. The value type sets the width and sign of a number and the display its base; the other
 * types leave the display at its default. An empty GuiValue as the expected result means that the
 * text was refused.
 */
#include "gui/value_text.h"

#include <gtest/gtest.h>

namespace zentor {
namespace {

using enum GuiNumberDisplay;

TEST(ValueTextTest, ShowsEachType) {
  const efi::Time time = {.year = 2023, .month = 12, .day = 25, .hour = 7, .minute = 5, .second = 9};
  // A number is narrowed to its type first: 0xFF as an I8 is -1, and 0x1FF as a U8 is 255. A
  // boolean shows 1 for a 2.
  const struct {
    GuiValue value;
    GuiValueType type;
    GuiNumberDisplay display;
    std::u16string text;
  } cases[] = {
      {0xFF, GUI_VALUE_I8, kSignedDecimal, u"-1"},
      {0xFF, GUI_VALUE_U8, kHexadecimal, u"FF"},
      {UINT64_MAX, GUI_VALUE_U64, kHexadecimal, u"FFFFFFFFFFFFFFFF"},
      {0x1FF, GUI_VALUE_U8, kUnsignedDecimal, u"255"},
      {UINT64_MAX, GUI_VALUE_U64, kUnsignedDecimal, u"18446744073709551615"},
      {INT64_MIN, GUI_VALUE_I64, kSignedDecimal, u"-9223372036854775808"},
      {0, GUI_VALUE_U16, kHexadecimal, u"0"},
      {2, GUI_VALUE_BOOLEAN, {}, u"1"},
      {time, GUI_VALUE_DATE, {}, u"12/25/2023"},
      {time, GUI_VALUE_TIME, {}, u"07:05:09"},
      {time, GUI_VALUE_TIME_HM, {}, u"07:05"},
      {u"text", GUI_VALUE_TEXT_ALT, {}, u"text"},
      {5, GUI_VALUE_NONE, {}, u""},
  };
  for (const auto& test : cases) EXPECT_EQ(ValueToText(test.value, test.type, test.display), test.text);
}

TEST(ValueTextTest, TakesNumbersExactlyOrNotAtAll) {
  // 0x20000000000001 is 2^53 + 1, which a double cannot hold. One past the largest U64 or I64 is
  // refused, not wrapped. Decimal reading stops at the first foreign character, so 12abc gives 12,
  // while hexadecimal refuses 1G. The I8 type does not narrow -300.
  const struct {
    std::u16string text;
    GuiValueType type;
    GuiNumberDisplay display;
    GuiValue value;
  } cases[] = {
      {u"FFFFFFFFFFFFFFFF", GUI_VALUE_U64, kHexadecimal, UINT64_MAX},
      {u"20000000000001", GUI_VALUE_U64, kHexadecimal, 0x20000000000001},
      {u"", GUI_VALUE_U8, kHexadecimal, 0},
      {u"1G", GUI_VALUE_U8, kHexadecimal, {}},
      {u"12abc", GUI_VALUE_I8, kSignedDecimal, 12},
      {u" -300", GUI_VALUE_I8, kSignedDecimal, -300},
      {u"18446744073709551615", GUI_VALUE_U64, kUnsignedDecimal, UINT64_MAX},
      {u"18446744073709551616", GUI_VALUE_U64, kUnsignedDecimal, {}},
      {u"9223372036854775808", GUI_VALUE_I64, kSignedDecimal, {}},
      {u"text", GUI_VALUE_PASSWORD, {}, u"text"},
      {u"text", GUI_VALUE_TEXT_ALT, {}, {}},
  };
  for (const auto& test : cases) {
    EXPECT_TRUE(TextToValue(test.text, test.type, test.display) == test.value)
        << testing::PrintToString(test.text);
  }
}

TEST(ValueTextTest, CountsDigitsWithTheSignAndNoneForZero) {
  // 0x88 as an I8 is -120: three digits and the sign.
  EXPECT_EQ(IntegerDigitCount(0x88, kSignedDecimal, GUI_VALUE_I8), 4);
  EXPECT_EQ(IntegerDigitCount(0x1F4, kHexadecimal, GUI_VALUE_U16), 3);
  // Zero counts no digits, although ValueToText writes it as 0.
  EXPECT_EQ(IntegerDigitCount(0, kUnsignedDecimal, GUI_VALUE_U8), 0);
}

}  // namespace
}  // namespace zentor
