// Finding one's way around the advanced page, and what its frame shows.
#include "data/layouts/advanced_page.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/hii_strings.h"
#include "frontend/dialogs/language_popup.h"
#include "frontend/favorites.h"
#include "frontend/item_values.h"
#include "frontend/pages/advanced_page.h"
#include "include/board_items.h"
#include "include/languages.h"
#include "sim/keyboard.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::Contains;

// Drives the advanced page with simulated keys and pointer and judges it by the texts, colours and
// positions on the simulated screen. kTabs is the map that the keyboard and the pointer walk
// share: both open each tab, look for its first text, then visit its sub-pages and recognise them
// by the path from PathOf. Whatever must hold when setup first draws, such as a screen mode or a
// board item, is set before EnterSetup. ScreenSizeTest repeats a shorter walk at other
// resolutions.
struct TabPages {
  std::u16string_view title;
  std::u16string_view firstText;
  std::vector<std::u16string_view> subPages;
};

// Titles, first texts and page names must match the English screen exactly, as they are both
// searched for and clicked. Keep sub-pages in the order of their rows: the pointer test turns the
// wheel one way only, so a row already scrolled past would not be found again.
const TabPages kTabs[] = {
    {u"My Favorites", u"Virtualization", {}},
    {u"Main", u"BIOS Information", {u"Security"}},
    {u"Tuning", u"Overclock Tuner", {u"DRAM Timing Control"}},
    {u"Advanced",
     u"CPU Configuration",
     {u"CPU Configuration", u"Trusted Computing", u"PCI Express Configuration", u"SATA Configuration",
      u"USB Configuration", u"Onboard Devices", u"Power Management", u"Network Stack Configuration",
      u"Driver Health"}},
    {u"Monitor", u"Fan Configuration", {u"Fan Configuration"}},
    {u"Boot",
     u"Boot Option Priorities",
     {u"Boot Configuration", u"Compatibility Support Module", u"Secure Boot", u"Driver Priorities"}},
    {u"Tool", u"Memory Modules", {u"Memory Modules"}},
    {u"Exit", u"Save Changes & Reset", {}},
};

// Gives the path as the frame shows it: the Boot tab and "Secure Boot" make Boot\Secure Boot, with
// a single backslash on screen.
std::u16string PathOf(const TabPages& tab, std::u16string_view page) {
  return Format(u"%s\\%s", tab.title, page);
}

// Only a row that the list's edge cuts may be seen in part.
void ExpectNoClippedText() {
  // The edge is given for a height of 768 and scaled to the real one: at 1080 it is 572 * 1080 /
  // 768 = 804. Multiplying first keeps the integer division from losing more than a fraction of a
  // pixel.
  const int listBottom = 572 * sim::GetScreen().height / 768;
  for (const ScreenText& text : VisibleTexts()) {
    if (std::abs(text.bounds.bottom - listBottom) > 2) EXPECT_FALSE(text.clipped) << Narrow(text.text);
  }
}

class AdvancedPageTest : public SetupTest {};

TEST_F(AdvancedPageTest, DeleteOpensTheStartTabWithTheFirstRowFocusedAndExplained) {
  EnterSetup();
  EXPECT_TRUE(Shows(u"BIOS Information"));
  EXPECT_THAT(FocusedTexts(), Contains(u"System Language"));
  EXPECT_TRUE(Shows(u"The language of setup and of the start-up messages."));
  // Moving the focus must replace the explanation as well, so the old row's text is checked to be
  // gone.
  Press(ScanCode::kDown);
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
  EXPECT_TRUE(DoesNotShow(u"The language of setup"));
}

// The board starts on the easy page, so the advanced page is first drawn at F7.
TEST_F(AdvancedPageTest, TheArrowsStepFromTheStartTabToItsNeighbours) {
  EnterSetup();
  Press(ScanCode::kRight);
  EXPECT_TRUE(Shows(u"DRAM Timing Control"));
  // The first Left undoes the step to Tuning, the second goes on from Main to My Favorites.
  Press({ScanCode::kLeft, ScanCode::kLeft});
  EXPECT_TRUE(Shows(u"Virtualization"));
}

TEST_F(AdvancedPageTest, EveryPageIsReachedByKeyboardAlone) {
  EnterSetup();
  for (const TabPages& tab : kTabs) {
    OpenTab(tab.title);
    EXPECT_TRUE(Shows(tab.firstText));
    ExpectNoClippedText();
    SaveScreenPicture("tab " + Narrow(tab.title));
    for (const std::u16string_view page : tab.subPages) {
      Activate(page);
      EXPECT_TRUE(Shows(PathOf(tab, page)));
      ExpectNoClippedText();
      SaveScreenPicture("page " + Narrow(page));
      // Escape must land on the row that opened the page, not at the top of the tab.
      Press(ScanCode::kEscape);
      EXPECT_THAT(FocusedTexts(), Contains(page));
    }
  }
}

TEST_F(AdvancedPageTest, EveryPageIsReachedByPointerAlone) {
  EnterSetup();
  for (const TabPages& tab : kTabs) {
    Click(tab.title);
    EXPECT_TRUE(Shows(tab.firstText));
    for (const std::u16string_view page : tab.subPages) {
      // The limit of 20 turns makes a row that never appears fail the test instead of looping
      // forever.
      for (int turn = 0; turn < 20 && !ShowsText(page); ++turn) machine.Wheel(-1);
      Click(page);
      // The path is itself clickable and leads back up to the tab, which spares this test any key.
      Click(PathOf(tab, page));
      EXPECT_TRUE(DoesNotShow(PathOf(tab, page)));
    }
  }
}

TEST_F(AdvancedPageTest, ATabReturnsToTheSubPageAndRowThatItWasLeftAt) {
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  FocusRow(u"Board Lighting");
  // Left goes to Tuning and Right comes back; the open sub-page and its focused row must both
  // survive the trip.
  Press({ScanCode::kLeft, ScanCode::kRight});
  EXPECT_TRUE(Shows(u"Advanced\\Onboard Devices"));
  EXPECT_THAT(FocusedTexts(), Contains(u"Board Lighting"));
}

TEST_F(AdvancedPageTest, APageOpenedFromTheFavoritesLeadsBackToThem) {
  EnterSetup();
  // The favorite is added directly, by its prompt, so this test does not depend on the dialog or
  // key that would add it.
  for (const auto& control : ListPresentControls()) {
    if (GetControlPrompt(*control) == u"USB Configuration") AddFavorite(MyFavoriteItem::Of(*control));
  }
  Open({u"My Favorites", u"USB Configuration"});
  EXPECT_TRUE(Shows(u"My Favorites\\USB Configuration"));
  // The page was opened under My Favorites, so Advanced must still stand at its own top. Back in
  // the favorites the sub-page is still open, which is why Escape is needed to reach the list.
  OpenTab(u"Advanced");
  EXPECT_TRUE(Shows(u"CPU Configuration"));
  OpenTab(u"My Favorites");
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Virtualization"));
  EXPECT_THAT(FocusedTexts(), Contains(u"USB Configuration"));
}

TEST_F(AdvancedPageTest, TabGoesThroughBothBarsAndBackToTheRow) {
  EnterSetup();
  FocusRow(u"Security");
  // The first Tab leaves the rows for one bar, the second goes to the other, and the third closes
  // the FAQ text and returns to the row that had the focus before.
  Press({sim::kTab, ScanCode::kRight});
  EXPECT_THAT(FocusedTexts(), Contains(u"English"));
  Press(sim::kTab);
  EXPECT_THAT(FocusedTexts(), Contains(u"Last Modified"));
  Press({ScanCode::kLeft, sim::kEnter});
  EXPECT_TRUE(Shows(u"Search for more answers in the FAQ page."));
  SaveScreenPicture("faq");
  Press(sim::kTab);
  EXPECT_TRUE(DoesNotShow(u"Search for more answers"));
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
}

TEST_F(AdvancedPageTest, ToolButtonsExplainThemselvesUnderThePointer) {
  EnterSetup();
  Hover(u"Hot Keys");
  // This has to be an ASSERT, since the result of FindText is dereferenced right after it.
  ASSERT_TRUE(Shows(u"Display the hot keys list."));
  const GuiRect tooltip = FindText(u"Display the hot keys list.")->bounds;
  // The tooltip is placed relative to the centre of the button's text: its left edge level with it
  // and its top 32 pixels below, each within 8 pixels.
  EXPECT_NEAR(tooltip.left, FindText(u"Hot Keys")->CenterX(), 8);
  EXPECT_NEAR(tooltip.top, FindText(u"Hot Keys")->CenterY() + 32, 8);
  SaveScreenPicture("tooltip");
  Click(u"Hot Keys");
  EXPECT_TRUE(Shows(u"F10: Save"));
  EXPECT_TRUE(DoesNotShow(u"Display the hot keys list."));
}

TEST_F(AdvancedPageTest, TheMonitorAndTheClockTick) {
  EnterSetup();
  // Collects only the texts inside the monitor's area, so a change elsewhere on the screen cannot
  // end the wait below.
  const auto monitorTexts = [] {
    std::vector<std::u16string> texts;
    for (const ScreenText& text : VisibleTexts()) {
      if (text.bounds.left > 844 && text.bounds.top > 80 && text.bounds.top < 700) texts.push_back(text.text);
    }
    return texts;
  };
  const auto first = monitorTexts();
  EXPECT_THAT(first, Contains(u"N/A").Times(0));
  // The whole lists are compared, so one changed reading within ten seconds of simulated time is
  // enough.
  EXPECT_TRUE(machine.RunUntil([&] { return monitorTexts() != first; }, efi::Seconds(10)));

  EXPECT_TRUE(Shows(u"10:20"));
  // Long enough here for the simulated clock to pass the minute; the frame and the System Time row
  // must both follow. The row is compared by its start because its seconds are not fixed.
  machine.RunFor(efi::Seconds(32));
  EXPECT_TRUE(Shows(u"10:21"));
  EXPECT_TRUE(ValueOf(u"System Time").starts_with(u"10:21"));
}

TEST_F(AdvancedPageTest, ReadingsOnTheMonitorTabFollowTheSensors) {
  EnterSetup();
  OpenTab(u"Monitor");
  machine.RunFor(efi::Seconds(4));
  const std::u16string first = ValueOf(u"CPU Fan Speed");
  // The unit proves that the row holds a reading and not a placeholder, so the change awaited next
  // is one from reading to reading.
  EXPECT_NE(first.find(u"RPM"), first.npos) << DescribeVisibleTexts();
  EXPECT_TRUE(machine.RunUntil([&] { return ValueOf(u"CPU Fan Speed") != first; }, efi::Seconds(20)));
  SaveScreenPicture("monitor readings");
}

// The pop-up asks which language; keys struck before it came up were meant for the page.
TEST_F(AdvancedPageTest, TheLanguagePopUpTakesOnlyKeysStruckAfterItAppeared) {
  EnterSetup();
  machine.RunFor(efi::Seconds(3));
  const auto openPopUp = [] {
    OpenLanguagePopup(gAdvancedPageTree[layouts::advanced_page::kLanguageButton].item);
  };
  // Queued keys are already waiting when the pop-up opens. Were it to take them, Down and Enter
  // would choose entry 1 and the check for entry 0 would fail; the same two keys struck later must
  // do just that.
  sim::QueueKey(ScanCode::kDown);
  sim::QueueKey(sim::kEnter);
  ASSERT_TRUE(machine.Call(openPopUp));
  Settle();
  EXPECT_EQ(CurrentLanguage(), gLanguageList[0].code);

  Press({ScanCode::kDown, sim::kEnter});
  EXPECT_EQ(CurrentLanguage(), gLanguageList[1].code);
}

TEST_F(AdvancedPageTest, EveryLanguageTakesEffectAtOnceAndFitsTheFrame) {
  EnterSetup();
  machine.RunFor(efi::Seconds(3));
  // Entry 0 is the language setup starts in, and each plus on the focused language row moves one
  // entry on, so the step is also the index expected.
  for (size_t step = 1; step < gLanguageList.size(); ++step) {
    Press(u'+');
    SCOPED_TRACE(CurrentLanguage());
    EXPECT_EQ(CurrentLanguage(), gLanguageList[step].code);
    EXPECT_THAT(FocusedTexts(), Contains(gLanguageList[step].name));
    // Two English labels, one a heading and one a row's prompt, must vanish without a reset or a
    // change of page.
    EXPECT_TRUE(DoesNotShow(u"Hardware Monitor"));
    EXPECT_TRUE(DoesNotShow(u"System Language"));
    ExpectNoClippedText();
    SaveScreenPicture("language " + CurrentLanguage());
  }
}

TEST_F(AdvancedPageTest, TheBoardCanDoWithoutTheLogo) {
  std::array<uint8_t, kBoardItemControlSize> items{};
  // The variable holds one byte per board item, indexed by the enum; the other items stay zero.
  items[static_cast<size_t>(BoardItem::kHideLogo)] = 1;
  machine.InstallBoard();
  ASSERT_EQ(efi::WriteValue(kBoardItemControl, efi::kNvBs, items), EFI_SUCCESS);
  EnterSetup();
  // Samples one line of pixels, x from 19 to 85, where the lowest colour byte must stay dark. A
  // single bright pixel fails the test.
  for (int x = 19; x < 86; ++x) EXPECT_LT(sim::GetScreen().ColorAt(x, 22) & 0xFF, 0x40u);
}

class ScreenSizeTest : public SetupTest, public testing::WithParamInterface<sim::ScreenSize> {};

TEST_P(ScreenSizeTest, ThePageFillsTheScreenAndWorks) {
  const auto [width, height] = GetParam();
  // Offering one mode only leaves setup no other resolution to choose, and it must be done before
  // setup starts.
  sim::SetScreenModes({GetParam()});
  EnterSetup();
  machine.RunFor(efi::Seconds(3));
  ExpectNoClippedText();
  // The FAQ button has to reach into the last tenth of the screen both ways: at 1920x1080, beyond
  // x 1728 and below y 972. A page drawn at a fixed smaller size would fall short.
  EXPECT_GT(FindText(u"Search on FAQ")->bounds.right, static_cast<int>(width * 9 / 10));
  EXPECT_GT(FindText(u"Search on FAQ")->bounds.top, static_cast<int>(height * 9 / 10));
  Click(u"Advanced");
  Click(u"Onboard Devices");
  // "While Running" is the current value of Board Lighting; clicking it opens the choices from
  // which "Never" is then picked.
  Click(u"While Running");
  SaveScreenPicture(Format("screen %dx%d", width, height));
  Click(u"Never");
  EXPECT_EQ(ValueOf(u"Board Lighting"), u"Never");
  ExpectNoClippedText();
  // The value must stay on the line of its prompt after scaling, give or take 3 pixels.
  EXPECT_NEAR(FindText(u"Board Lighting")->CenterY(), FindText(u"Never")->CenterY(), 3);
}

INSTANTIATE_TEST_SUITE_P(AdvancedPage, ScreenSizeTest,
                         testing::Values(sim::ScreenSize{1920, 1080}, sim::ScreenSize{800, 600},
                                         sim::ScreenSize{1280, 1024}),
                         [](const auto& info) {
                           // Yields names such as 1920x1080; googletest accepts only letters,
                           // digits and underscores here, and each name must be unique.
                           return Format("%dx%d", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace zentor
