/*
 * Tests the search page that F9 opens: which rows a query finds, what is said when it finds none,
 * and where Escape leads afterwards. The rows in the results are live, so a setting can be changed
 * there and keeps its value on its own page. Typed text goes to the query box first, and Tab moves
 * between it and the results.
 */
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;

class SearchTest : public SetupTest {
 protected:
  // Escape leaves the search page that is open and F9 opens a new one, so the query starts out
  // empty. A message box has to be closed first, or Escape would go to that box.
  void SearchAnew(std::u16string_view query) {
    Press({kEscape, kF9});
    Type(query);
    Press(sim::kEnter);
  }
};

// Typed as bO, the query finds Fast Boot and Board Lighting, so case does not matter. A row
// changed in the results must show the new value on the page that F9 was struck on, with the focus
// back on the row that had it.
TEST_F(SearchTest, ListsSettingsThatCanBeEditedAndReturnsToWhereItWasOpened) {
  EnterSetup();
  Open({u"Advanced", u"Onboard Devices"});
  FocusRow(u"LAN Controller");
  Press(kF9);
  Type(u"bO");
  Click(u"OK");
  EXPECT_TRUE(Shows(u"Fast Boot"));
  EXPECT_TRUE(DoesNotShow(u"Onboard Devices"));  // a sub-page, not a setting
  SaveScreenPicture("features/search");

  Press({sim::kTab, sim::kTab});
  Choose(u"Board Lighting", u"Never");
  // A reading in the results is refreshed as on its own page, so its first value may take a moment
  // to replace N/A.
  EXPECT_TRUE(
      machine.RunUntil([] { return ValueOf(u"Motherboard Temperature") != u"N/A"; }, efi::Seconds(5)));
  Press(sim::kTab);
  EXPECT_THAT(FocusedTexts(), testing::ElementsAre(u"bO"));
  Press(kEscape);
  EXPECT_EQ(ValueOf(u"Board Lighting"), u"Never");
  EXPECT_THAT(FocusedTexts(), testing::Contains(u"LAN Controller"));
}

TEST_F(SearchTest, ExplainsAQueryThatIsTooShortOrFindsNothing) {
  EnterStartPage();
  Press(kF9);
  Type(u"b\r");
  EXPECT_TRUE(Shows(u"A query requires a minimum of two characters."));
  Press(sim::kEnter);
  SearchAnew(u"zz");
  EXPECT_TRUE(Shows(u"Your Search 'ZZ' did not match any results."));
  Press(sim::kEnter);
  // A single digit is accepted where the single letter b was refused.
  SearchAnew(u"4");
  EXPECT_TRUE(Shows(u"Above 4G Decoding"));

  Click(u"Exit");
  EXPECT_TRUE(Shows(u"Boot Priority"));
}

// Only a box that appears drops the keys struck before it: the page that it leaves takes the keys struck
// after it closed, however soon.
TEST_F(SearchTest, TheKeysStruckAfterABoxClosedGoToThePageBeneath) {
  EnterStartPage();
  Press(kF9);
  Type(u"zz\r");
  ASSERT_TRUE(Shows(u"Your Search 'ZZ' did not match any results."));
  // Both keys are queued before setup runs again: Enter closes the box and Escape has to reach the
  // search page right behind it. If Escape were dropped, the search page would still cover the
  // start page.
  sim::QueueKey(sim::kEnter);
  sim::QueueKey(kEscape);
  machine.RunFor(efi::Milliseconds(300));
  EXPECT_TRUE(DoesNotShow(u"did not match any results"));
  EXPECT_TRUE(Shows(u"Boot Priority"));
}

TEST_F(SearchTest, TakesEnglishWordsInEveryLanguage) {
  EnterStartPage();
  Click(u"English");
  // Down and Enter pick the language below English in the list, which is French, as the title
  // found below shows.
  Press({kDown, sim::kEnter, kF9});
  Type(u"fast boot\r");
  EXPECT_TRUE(Shows(u"Démarrage rapide"));
}

TEST_F(SearchTest, InAnotherLanguageEnglishWordsFindTranslatedRows) {
  EnterSetup();
  Choose(u"System Language", u"Deutsch");
  Press(kF9);
  Type(u"lighting\r");
  EXPECT_TRUE(DoesNotShow(u"Board Lighting"));
  Press({sim::kTab, sim::kTab});
  Choose(u"Beleuchtung", u"Nie");
  EXPECT_EQ(ValueOf(u"Beleuchtung"), u"Nie");

  SearchAnew(u"schnell");
  // The message repeats the query in capitals, as with ZZ above. The German title is not listed,
  // although it begins with the query.
  EXPECT_TRUE(Shows(u"SCHNELL"));
  EXPECT_TRUE(DoesNotShow(u"Schnellstart"));
}

}  // namespace
}  // namespace zentor
