/*
 * Checks text by its line breaks, its measured bounds and the colours it leaves behind. Some tests
 * put a CTextElement on the root view and let it settle; others use TextLayoutBox directly and
 * hold a LibraryGuard while they do. Escapes in the text set the colour of what follows and are
 * taken out before lines are measured.
 */
#include "efi/library_guard.h"
#include "gui/font_table.h"
#include "gui/main_window.h"
#include "gui/text_button.h"
#include "gui/text_element.h"
#include "gui/text_layout.h"
#include "sim/volumes.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

class TextTest : public GuiTest {
 protected:
  static CTextElement* Text(const GuiRect& area, std::u16string_view text) {
    auto* element = Create<CTextElement>(Root());
    element->GetView()->SetPosition(area.left, area.top);
    element->GetView()->SetSize(area.Width(), area.Height());
    element->GetView()->SetForegroundColor(0xFFFFFFFF);
    element->SetText(text);
    return element;
  }

  // In the monospace font, in a box that is `columns` characters wide.
  static std::vector<std::u16string> Lines(std::u16string_view text, float columns, bool byWords) {
    const efi::LibraryGuard guard;
    const SkPaint paint = MakeTextPaint(18, 0, kMonospaceFontGuid);
    TextLayoutBox layout(text, paint);
    layout.box = SkRect::MakeWH(columns * TextLayoutBox(u"x", paint).MeasureTextWidth(), 100);
    std::vector<std::u16string> lines;
    // Each break has to take at least one unit, or start would stand still and the loop would not
    // end.
    for (size_t start = 0; start < layout.GetDisplayText().size(); start += lines.back().size()) {
      lines.push_back(layout.GetDisplayText().substr(
          start, byWords ? layout.BreakTextByWords(start) : layout.BreakTextByChars(start)));
    }
    return lines;
  }

  // Of a square in the middle of a large block character.
  static uint32_t ColorOfBlock(std::u16string_view prefix) {
    CTextElement* element = Text({0, 0, 200, 100}, std::u16string(prefix) + u"■");
    element->fontSize = 60;
    Settle();
    const GuiRect bounds = element->GetTextBounds();
    const uint32_t color = ColorAt((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    element->GetView()->RemoveFromParent();
    return color;
  }
};

TEST_F(TextTest, LinesBreakBetweenWordsOrCharacters) {
  // Spaces at a break stay with the line before it, even past the edge: five columns hold "ab cd",
  // and the space is the sixth character.
  EXPECT_THAT(Lines(u"ab cd ef", 5, true), ElementsAre(u"ab cd ", u"ef"));
  EXPECT_THAT(Lines(u"ab    cd", 3, true), ElementsAre(u"ab    ", u"cd"));
  EXPECT_THAT(Lines(u"a b\n\nc", 9, true), ElementsAre(u"a b\n", u"\n", u"c"));
  // A word wider than the box is cut by characters, but a surrogate pair stays whole even when the
  // box is narrower than it.
  EXPECT_THAT(Lines(u"a bcdefg", 4, true), ElementsAre(u"a ", u"bcde", u"fg"));
  EXPECT_THAT(Lines(u"a\U0001F600b", 0.5, true), ElementsAre(u"a", u"\U0001F600", u"b"));
  EXPECT_THAT(Lines(u"a\x1b[;31;mb\\x1b[1;2;3;4;5;6mcd", 3, true), ElementsAre(u"abc", u"d"));
  // When breaking by characters, a newline neither ends the line nor takes up width: a and b fill
  // two of the 2.5 columns, and the space no longer fits.
  EXPECT_THAT(Lines(u"a\nb cd", 2.5, false), ElementsAre(u"a\nb", u" cd"));
}

TEST_F(TextTest, TheSecondFieldOfAnEscapeIsTheColor) {
  EXPECT_EQ(ColorOfBlock(u"\x1b[;44;m"), 0xFFFF10u);
  // The escape may also be written out as a backslash and x1b. Of 1, 31 and 40, the middle field
  // counts.
  EXPECT_EQ(ColorOfBlock(u"\\x1b[1;31;40m"), 0xFF0037u);
  EXPECT_EQ(ColorOfBlock(u"\x1b[;31;m\x1b[;40;m"), 0x10FF10u);
  // Two fields, or a first field of four digits, do not set a colour, so the white foreground
  // stays.
  EXPECT_EQ(ColorOfBlock(u"\x1b[31;40m"), 0xFFFFFFu);
  EXPECT_EQ(ColorOfBlock(u"\x1b[0000;31;40m"), 0xFFFFFFu);
  // Code 99 gives black, which could not be told from the black screen without a grey background.
  Root()->SetBackgroundColor(0xFF808080);
  EXPECT_EQ(ColorOfBlock(u"\x1b[;99;m"), 0u);
}

TEST_F(TextTest, ColoursHoldAcrossSurrogatesAndLinesAboveTheCanvas) {
  const efi::LibraryGuard guard;
  TextLayoutBox layout(u"\x1b[;31;m\U0001F600\x1b[;44;m \U0001F600\n\x1b[;42;m\x1b[;44;m■",
                       MakeTextPaint(60, 0xFFFFFFFF));
  SkPaint::FontMetrics metrics;
  // Skia's fAscent is negative: taking descent and leading from it gives minus one line height,
  // and one pixel more lifts the first line off the canvas.
  MakeTextPaint(60, 0).getFontMetrics(&metrics);
  // The first line ends just above the canvas.
  layout.box = SkRect::MakeXYWH(0, metrics.fAscent - metrics.fDescent - metrics.fLeading - 1, 100, 200);
  SkBitmap bitmap;
  bitmap.allocN32Pixels(100, 100);
  bitmap.eraseColor(SK_ColorTRANSPARENT);
  SkCanvas canvas(bitmap);
  layout.Draw(canvas);
  int yellow = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const SkColor color = bitmap.getColor(x, y);
      // Smoothed edges are partly transparent, and their rounded colour might not match exactly.
      if (SkColorGetA(color) != SK_AlphaOPAQUE) continue;
      ASSERT_EQ(color, 0xFFFFFF10) << x << ", " << y;
      ++yellow;
    }
  }
  // Without a lower limit the test would also pass on an empty canvas.
  EXPECT_GT(yellow, 500);
}

TEST_F(TextTest, AlignsWithinItsView) {
  CTextElement* element = Text({0, 0, 200, 100}, u"Word");
  // A line is 22 high: (100 - 22) / 2 is 39, and aligned to the end it starts at 100 - 22 = 78.
  // The width depends on the font, so the left edge is taken from the result.
  EXPECT_EQ(element->GetTextBounds().top, 39);
  element->verticalAlign = Align::kEnd;
  element->horizontalAlign = Align::kEnd;
  element->paddingX = 12;
  const GuiRect bounds = element->GetTextBounds();
  EXPECT_EQ(bounds, (GuiRect{bounds.left, 78, 200, 100}));
}

TEST_F(TextTest, SizesItsViewToATextOfItsOwn) {
  CTextElement* element = Text({0, 0, 60, 0}, u"");
  CView* view = element->GetView();
  view->SetAutoHeight(true);
  // A temporary, gone before Settle runs, so the element must keep the characters itself.
  element->SetText(std::u16string(u"three short words"));
  Settle();
  EXPECT_EQ(view->GetHeight(), 3 * 22 + 4);

  view->SetAutoSize(true);
  element->SetText(u"one line");
  const GuiRect plain = view->GetBounds();
  EXPECT_EQ(plain.Height(), 22 + 4);
  view->SetDrawShadow(true);
  element->SetText(u"one line");
  EXPECT_EQ(view->GetBounds(), plain.Grown(4).Moved(4, 4));
}

TEST_F(TextTest, AFontBorrowsTheCharactersThatItLacks) {
  const efi::LibraryGuard guard;
  const auto width = [](std::u16string_view text, const efi::Guid& font) {
    return TextLayoutBox(text, MakeTextPaint(18, 0, font)).MeasureTextWidth();
  };
  // In the monospace font il is as wide as MM; the two characters it lacks must be as wide as in
  // the default font.
  EXPECT_EQ(width(u"il設定", kMonospaceFontGuid),
            width(u"MM", kMonospaceFontGuid) + width(u"設定", kDefaultFontGuid));
}

TEST_F(TextTest, TheBuiltInFontStandsInForAMissingDefault) {
  const int width = Text({0, 0, 300, 30}, u"Настройка setup")->GetTextBounds().Width();
  sim::ReplaceRawFile(kDefaultFontGuid, efi::Bytes(100));
  LoadFontFiles();
  EXPECT_EQ(Text({0, 0, 300, 30}, u"Настройка setup")->GetTextBounds().Width(), width);
  EXPECT_NE(FindTypeface({}), FindTypeface(kMonospaceFontGuid));
  EXPECT_EQ(FindTypeface({}), FindTypeface(kImagePackageGuid));
}

TEST_F(TextTest, ScriptsColorsShadowCaretAndTooltipLookRight) {
  Root()->SetBackgroundColor(0xFF2C4057);
  Text({10, 0, 500, 50}, u"Réglages Größe Configuración Настройка\n設定 设置 セットアップ 설정 ↑↓ 45°C");
  Text({10, 50, 240, 100}, u"plain \x1b[;44;myellow words that \x1b[;41;mwrap into cyan");
  Text({260, 50, 500, 76}, u"With a shadow")->GetView()->SetDrawShadow(true);
  Text({260, 76, 500, 100}, u"0x1F mono")->fontId = kMonospaceFontGuid;
  int x = 10;
  // The start, a place inside the first line, and 4, just behind the newline at index 3.
  for (const size_t caret : {0, 2, 4}) {
    CTextElement* element = Text(GuiRect::At(std::exchange(x, x + 70), 105, 60, 44), u"one\n two");
    element->caretVisible = true;
    element->caretIndex = caret;
  }
  CTextButton* tooltip = CMainWindow::GetInstance().GetTooltip();
  tooltip->GetView()->SetPosition(260, 105);
  tooltip->GetView()->SetWidth(140);
  tooltip->GetView()->SetVisible(true);
  tooltip->SetLabelText(u"Temperature: 40°C\nFan Power Duty: 60%");
  Settle();
  EXPECT_TRUE(MatchesReference("gui/text", GuiRect{0, 0, 500, 160}));
}

}  // namespace
}  // namespace zentor
