#include <algorithm>

#include "base/byte_writer.h"
#include "base/text.h"
#include "board/forms/main_forms.h"
#include "board/languages.h"
#include "data/string_ids.h"
#include "gui/text_element.h"
#include "include/string_lookup.h"
#include "sim/drive.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// A line's box is a little larger than its glyphs.
constexpr int kSlack = 5;

// Rows that are scrolled half out of sight are fine; a text that is larger than its own view is not.
bool Fits(const ScreenText& text) {
  const GuiRect whole = text.view->GetHandler()->AsTextElement()->GetTextBounds();
  return whole.Width() <= text.bounds.Width() && whole.Height() <= text.view->GetHeight() + kSlack;
}

bool Overlap(const ScreenText& a, const ScreenText& b) {
  const GuiRect common = a.bounds.Intersection(b.bounds);
  return common.Width() > 0 && common.Height() > kSlack;
}

class LanguageTest : public SetupTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    sim::AddDrive({.bus = sim::Bus::kSata}).PutFile(u"EFI\\BOOT\\BOOTX64.EFI", BytesOf(0));
    sim::AddDrive();
    ASSERT_EQ(efi::WriteVariable(variables::kLanguage, efi::kNvBsRt, ByteWriter().Asciiz(GetParam()).bytes()),
              EFI_SUCCESS);
    EnterStartPage();
  }

  // Texts under a dialog were looked at before it opened.
  void Look(const std::string& name) {
    const std::string picture = SaveScreenPicture(GetParam() + ("_" + name));
    std::vector<ScreenText> texts = VisibleTexts();
    std::erase_if(texts, [&](const ScreenText& text) {
      return std::count(beneath_.begin(), beneath_.end(), text.view);
    });
    for (auto text = texts.begin(); text != texts.end(); ++text) {
      EXPECT_TRUE(Fits(*text)) << picture << ": " << testing::PrintToString(text->text) << " is clipped at "
                               << text->bounds.left << "," << text->bounds.top;
      for (auto other = texts.begin(); other != text; ++other) {
        EXPECT_FALSE(Overlap(*text, *other))
            << picture << ": texts overlap at " << text->bounds.left << "," << text->bounds.top;
      }
    }
  }

  void LookAtDialog(const std::string& name, const std::function<void()>& open) {
    for (const ScreenText& text : VisibleTexts()) beneath_.push_back(text.view);
    open();
    Look(name);
    Press(ScanCode::kEscape);
    beneath_.clear();
  }

  void LookAtDialog(const std::string& name, sim::Key key) {
    LookAtDialog(name, [&] { Press(key); });
  }

  std::u16string BoardText(const std::u16string& english) { return board::Translate(english, GetParam()); }

  // A tab may share its title with a panel, as the monitor's does in Spanish: the tab is the higher.
  void ClickTab(const char16_t* english) {
    const std::u16string title = BoardText(english);
    std::optional<ScreenText> tab;
    for (const ScreenText& text : VisibleTexts()) {
      if (text.text == title && (!tab || text.bounds.top < tab->bounds.top)) tab = text;
    }
    ASSERT_TRUE(tab) << Narrow(title) << " is not shown";
    machine.Click(tab->CenterX(), tab->CenterY());
    Settle();
  }

 private:
  std::vector<const CView*> beneath_;
};

TEST_P(LanguageTest, NothingIsClippedOrOverlaps) {
  EXPECT_TRUE(Shows(GetHiiString(StringId::kBootPriority)));
  Look("easy");
  LookAtDialog("fans", ScanCode::kF6);
  LookAtDialog("review", ScanCode::kF10);
  LookAtDialog("defaults", ScanCode::kF5);

  Press(ScanCode::kF7);
  LookAtDialog("help", ScanCode::kF1);
  LookAtDialog("tree", ScanCode::kF3);
  LookAtDialog("search", ScanCode::kF9);
  LookAtDialog("clock", [&] { machine.Click(130, 56), Settle(); });
  for (const char16_t* tab :
       {u"My Favorites", u"Main", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Exit", u"Tool"}) {
    ClickTab(tab);
    Look(Narrow(tab));
  }
  Click(BoardText(u"Zentor Brevo Flash Utility"));
  Look("flash");
}

// The board's sub-pages hold its longest prompts and values.
TEST_P(LanguageTest, NothingIsClippedOrOverlapsOnTheSubPages) {
  Press(ScanCode::kF7);
  const auto lookAtSubPages = [&](const char16_t* tab, std::initializer_list<const char16_t*> pages) {
    ClickTab(tab);
    for (const char16_t* page : pages) {
      Click(BoardText(page));
      Look(Narrow(tab) + "_" + Narrow(page));
      Press(ScanCode::kEscape);
    }
  };
  lookAtSubPages(u"Main", {u"Security"});
  lookAtSubPages(u"Tuning", {u"DRAM Timing Control"});
  lookAtSubPages(u"Advanced", {u"CPU Configuration", u"Trusted Computing", u"PCI Express Configuration",
                               u"SATA Configuration", u"USB Configuration", u"Onboard Devices",
                               u"Power Management", u"Network Stack Configuration", u"Driver Health"});
  lookAtSubPages(u"Monitor", {u"Fan Configuration"});
  lookAtSubPages(u"Boot", {u"Boot Configuration", u"Compatibility Support Module", u"Secure Boot",
                           u"Driver Priorities"});
  lookAtSubPages(u"Tool", {u"Memory Modules"});
}

INSTANTIATE_TEST_SUITE_P(Each, LanguageTest,
                         testing::Values("en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES",
                                         "ru-RU", "ko-KR"));

TEST(BoardLanguages, EveryTextWithAWordInItIsTranslated) {
  const auto isLowerCase = [](char16_t c) { return c >= u'a' && c <= u'z'; };
  const board::MainForms forms;
  for (const auto& [id, text] : forms.englishTexts()) {
    const bool hasWord = std::adjacent_find(text.begin(), text.end(), [&](char16_t a, char16_t b) {
                           return isLowerCase(a) && isLowerCase(b);
                         }) != text.end();
    if (!hasWord || text == u"English") continue;
    EXPECT_NE(board::Translate(text, "ko-KR"), text);
  }
}

}  // namespace
}  // namespace zentor
