#include <gmock/gmock.h>

#include <cstring>
#include <random>

#include "base/escape_sequences.h"
#include "base/format.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "include/protocols/version.h"
#include "include/string_lookup.h"
#include "sim/volumes.h"
#include "tests/support/pictures.h"
#include "tests/support/post_test.h"
#include "textui/number_text.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

using testing::ElementsAre;

constexpr size_t kFirstMessageRow = 5;  // below our logo

class TextScreenTest : public PostTest {
 protected:
  static void Print(const std::u16string& text) {
    EXPECT_EQ(gPostManager.DisplayPostMessage(text.c_str()), EFI_SUCCESS);
  }

  static void FlushAll() {
    MarkAllRowsDirty();
    FlushScreenBuffer();
  }

  // The strings that a flush gives the console.
  static std::vector<std::u16string> Flushed() {
    static std::vector<std::u16string> written;
    static const auto output = gST->conOut->OutputString;
    gST->conOut->OutputString = [](efi::SimpleTextOutput* self, const char16_t* text) EFIAPI {
      written.push_back(text);
      return output(self, text);
    };
    written.clear();
    FlushAll();
    return written;
  }
};

TEST_F(TextScreenTest, MessagesScrollBelowTheLogo) {
  StartPost();
  const sim::Area logo = AreaOf(0xE8EEF5);
  ASSERT_GT(logo.width, 0u);
  EXPECT_LT(logo.y + logo.height, (768 - 31 * 19) / 2 + kFirstMessageRow * 19);
  Print(u"line 0");
  EXPECT_EQ(sim::TextRow(kFirstMessageRow), u"line 0");
  for (int i = 1; i < 30; ++i) Print(Format(u"line %d", i));
  EXPECT_EQ(sim::TextRow(kFirstMessageRow), u"line 10");
  EXPECT_EQ(sim::TextRow(24), u"line 29");

  EXPECT_EQ(gPostManager.DisplayPostMessageEx(u"AB", 1), EFI_SUCCESS);
  EXPECT_EQ(gPostManager.DisplayPostMessageEx(u"CD", 1), EFI_SUCCESS);
  EXPECT_EQ(sim::TextRow(24), u"ABCD");
  EXPECT_EQ(AreaOf(0xE8EEF5), logo);
}

TEST_F(TextScreenTest, ALogoAsTallAsTheScreenLeavesTheMessagesTheirLastRow) {
  constexpr efi::Guid kPostLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
  sim::SetScreenModes({{1024, 600}});
  machine.InstallBoard();
  sim::ReplaceRawFile(kPostLogoFile, SolidPicture(120, 600, 0x808080));
  StartPost();
  ASSERT_GT(AreaOf(0x808080).height, 31u * 19);  // more rows than the text screen has
  Print(u"early");
  Print(u"late");
  EXPECT_EQ(sim::TextRow(24), u"late");
}

TEST_F(TextScreenTest, MessagesHonourLineBreaksAndColours) {
  StartPost();
  EXPECT_EQ(gPostManager.SetPostMessageAttribute(TEXT_ATTR_DEFAULT), EFI_SUCCESS);
  Print(u"Ax\rB");
  Print(u"C\r\nD\n");
  Print(std::u16string(85, u'w'));
  Print(u"\x1b[1;31;44mred\x1b[;;40mplain");
  const std::u16string expected[] = {u"Bx", u"C", u"D", std::u16string(80, u'w'), u"wwwww", u"redplain"};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sim::TextRow(kFirstMessageRow + i), expected[i]);
  EXPECT_EQ(AttributeOf(u"red"), 0x1C);
  EXPECT_EQ(AttributeOf(u"plain"), 0x07);
}

TEST_F(TextScreenTest, AFlushWritesLittleMoreThanWhatChanged) {
  StartPost();
  DrawRepeated(0, 3, u'a', 60, kWhiteText);
  FlushAll();
  EXPECT_THAT(Flushed(), ElementsAre());
  DrawString(30, 3, u"b", kWhiteText);
  EXPECT_THAT(Flushed(), ElementsAre(u"b"));
  DrawString(30, 3, u"中", kWhiteText);
  EXPECT_THAT(Flushed(), ElementsAre(u"中"));
  DrawString(30, 3, u"c", kWhiteText);
  EXPECT_THAT(Flushed(), ElementsAre(u"ca")) << "the wide glyph's right half is written over too";
}

TEST_F(TextScreenTest, WideGlyphsDoNotShiftWhatFollowsThem) {
  StartPost();
  DrawString(30, 20, u"起動", kWhiteText);
  DrawString(34, 20, u"x", kCyanText);
  FlushAll();
  EXPECT_EQ(sim::TextCellAt(34, 20).character, u'x');
}

TEST_F(TextScreenTest, TheConsoleFollowsTheBufferThroughRandomDrawing) {
  StartPost();
  std::mt19937 random(7);
  for (int step = 0; step < 300; ++step) {
    const int column = random() % 110 - 5, row = random() % 36 - 2, width = random() % 60;
    const uint8_t attribute = random() % 3 * 0x1F & 0x7F;
    if (step % 4 == 0) DrawWindow(column, row, width, random() % 9, attribute, true, step % 8 == 0);
    DrawRepeated(column, row, u'a' + random() % 3, width, attribute);
    if (step % 50 == 49) ClearScreenBuffer();
    FlushAll();
    for (size_t cell = 0; cell < ScreenBuffer::kCells - 1; ++cell) {
      const sim::TextCell shown = sim::TextCellAt(cell % 100, cell / 100);
      ASSERT_TRUE(shown.character == gActiveScreen.character[cell] &&
                  shown.attribute == gActiveScreen.attribute[cell])
          << "step " << step << ", cell " << cell;
    }
    ASSERT_EQ(sim::TextCellAt(99, 30).character, u' ');
  }
}

TEST_F(TextScreenTest, ASmallConsoleKeepsEarlyMessagesAndFallsBackTo80By24) {
  StartPost(Display::kLogo);
  Print(u"first");
  Print(u"second");
  sim::SetTextModes({{80, 25}}, 0);
  ShrinkScreenBufferColumns(80);
  SetTextModeForScreen();
  EXPECT_EQ(gPostManager.columns, 80u);
  EXPECT_EQ(gPostManager.rows, 24u);
  EXPECT_EQ(gPostManager.SwitchToPostScreen(), EFI_SUCCESS);
  EXPECT_EQ(sim::TextRow(kFirstMessageRow + 1), u"second");
  for (int i = 0; i < 30; ++i) Print(Format(u"line %d", i));
  EXPECT_EQ(sim::TextRow(23), u"line 29");
}

TEST_F(TextScreenTest, TextsWrapAtBlanksAndCarryTheirColour) {
  StartPost();
  EXPECT_THAT(WordWrapString(u"one two three\r\n\nunbreakable", 8),
              ElementsAre(u"one two", u"three", u"", u"unbreaka", u"ble"));
  EXPECT_THAT(WordWrapString(u"中中中", 5), ElementsAre(u"中中", u"中"));
  EXPECT_THAT(WordWrapString(u"中a", 1), ElementsAre(u"中", u"a"));
  EXPECT_THAT(WordWrapString(u"\x1b[1;31;40ma\nb", 20), ElementsAre(u"\x1b[1;31;40ma", u"\x1b[1;31;40mb"));
  EXPECT_EQ(StripEscapeSequences(u"\x1b[1m\x1b[;44;mam\\x1b[0mb\x1b[m"), u"amb");
}

TEST(NumberText, ReadsTheLeadingNumber) {
  EXPECT_EQ(ParseNumberString(u"-12", NumberBase::kSignedDecimal), uint64_t(-12));
  EXPECT_EQ(ParseNumberString(u"1Fg", NumberBase::kHexadecimal), 31u);
  EXPECT_EQ(ParseNumberString(u"12a", NumberBase::kDecimal), 12u);
  EXPECT_EQ(ParseNumberString(u"-1", NumberBase::kDecimal), 0u);
}

struct VersionCase {
  const char* offered;  // null for no protocol
  const char16_t* shown;
};

class VersionLineTest : public PostTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionLineTest, ShowsTheBoardsNumbersIfTheyAreSound) {
  StartPost();
  auto* board = efi::Locate<VersionProtocol>();
  board->GetItem = [](uint32_t, const void** data, size_t* size) EFIAPI {
    *data = GetParam().offered;
    *size = std::strlen(GetParam().offered);
    return EFI_SUCCESS;
  };
  if (!GetParam().offered)
    ASSERT_EQ(efi::Uninstall(efi::HandlesWith<VersionProtocol>()[0], *board), EFI_SUCCESS);
  UpdateBannerStrings();
  EXPECT_EQ(GetHiiString(StringId::kVersionLine), GetParam().shown);
  EXPECT_NE(GetHiiString(StringId::kSetupBanner).find(u"2019"), std::u16string::npos);
}

constexpr char16_t kBuiltIn[] = u"Version 2.17.1246. Copyright (C) 2019 Zentor";
INSTANTIATE_TEST_SUITE_P(
    , VersionLineTest,
    testing::Values(VersionCase{"3.05.0042.2020", u"Version 3.05.0042. Copyright (C) 2020 Zentor"},
                    VersionCase{nullptr, kBuiltIn}, VersionCase{"3.05.0042.20", kBuiltIn},
                    VersionCase{"3.x5.0042.2020", kBuiltIn}));

}  // namespace
}  // namespace zentor
