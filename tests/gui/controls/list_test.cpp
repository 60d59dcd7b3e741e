/*
 * Tests the coded option texts, the list box that shows options as rows, and the combo box that
 * opens such a list below or above itself. The fixtures give a control its value and options,
 * press keys or click, and then read the recorded events, the cursor, the texts and the colours.
 * Open and modal lists also work through global flags, which the tests check because other parts
 * of the front end depend on them.
 */
#include "base/format.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/controls/combo_box.h"
#include "gui/controls/list_box.h"
#include "gui/controls/list_item.h"
#include "gui/controls/option_records.h"
#include "include/list_popup_state.h"
#include "tests/gui/controls/controls_test.h"

namespace zentor {
namespace {

// After the tag come the length in hex, the text colour and the fill colour. A length of 05 shows
// Hello and cuts off World.
constexpr char16_t kGreenOnBlack[] = u"[:C,05,FF00FF00,FF000000,HelloWorld";
constexpr char16_t kFailStatus[] = u"[:Y,04,R,,,,]Fail";

GuiOptionList Options(int count) {
  GuiOptionList list;
  for (int i = 0; i < count; ++i) list.options.push_back(Format(u"Option %d", i));
  return list;
}

// Each text misses one thing: the tag's end, a colour, a character of the promised length, or the
// closing bracket. Hell has 4 characters where 05 are announced, and FF announces far more than
// Fail has.
TEST(OptionRecordsTest, ARecordThatIsTooShortIsPlainText) {
  for (const char16_t* text :
       {u"", u"[:", u"[:C", u"[:C,05,FF00FF00,FF000000", u"[:C,05,FF00FF00,FF000000,Hell", u"[:Y,04,R,,,,",
        u"[:Y,FF,R,,,,]Fail", u"[:Y,04,R,,,,,Fail"}) {
    EXPECT_FALSE(ParseColoredOption(text));
    EXPECT_FALSE(FindStatusOption({{u"A", u"B", text}}));
  }
  // A status counts as the third option, where the loop above puts its candidates, and not as the
  // fourth.
  EXPECT_FALSE(FindStatusOption({{u"A", u"B", u"C", kFailStatus}}));
  // Lower-case digits count as zero, so FFaa00FF is read as FF0000FF.
  EXPECT_EQ(ParseColoredOption(u"[:C,01,FFaa00FF,00000000,x")->textColor, 0xFF0000FF);
}

class ListBoxTest : public ControlsTest {
 protected:
  void Fill(GuiOptionList options, size_t selected = 0) {
    Give(list, GUI_VALUE_OPTION, selected, std::move(options));
  }
  bool IsCursorInSight() {
    RunFor(150);
    return list->GetView()->GetBounds().Contains(list->GetRows()[list->GetCursor()]->GetView()->GetBounds());
  }

  // The height of 0 leaves it to the list to size itself by its rows.
  CListBox* list = MakeInput<CListBox>(theme::WithListRows(theme::kField).Box(10, 10, 300, 0));
};

TEST_F(ListBoxTest, KeysKeepTheCursorInSightInAListOfThreeHundred) {
  Fill(Options(300));
  Focus(list);
  // However many options there are, at most ten rows are in view; the other 8 pixels are not rows.
  EXPECT_EQ(list->GetView()->GetHeight(), 10 * list->GetRows()[0]->GetView()->GetHeight() + 8);

  // Steps stop at both ends and don't wrap. The page steps fit a view of ten rows: with 0 to 9 in
  // view, page down goes from 1 to 19, ten past the last of them; with 11 to 20 in view, page up
  // goes from 20 to 1, ten above the first.
  const std::pair<ScanCode, size_t> steps[] = {
      {ScanCode::kUp, 0},     {ScanCode::kDown, 1},   {ScanCode::kPageDown, 19}, {ScanCode::kDown, 20},
      {ScanCode::kPageUp, 1}, {ScanCode::kEnd, 299},  {ScanCode::kDown, 299},    {ScanCode::kPageDown, 299},
      {ScanCode::kHome, 0},   {ScanCode::kPageUp, 0}, {ScanCode::kEnd, 299}};
  for (const auto& [key, cursor] : steps) {
    Press(key);
    EXPECT_EQ(list->GetCursor(), cursor);
    EXPECT_TRUE(IsCursorInSight()) << cursor;
  }
  Press(sim::kEnter);
  EXPECT_THAT(TakeActivations(), ElementsAre(299));
}

TEST_F(ListBoxTest, AShorterListDropsItsRowsAndTheirIndexes) {
  Fill(Options(25), 24);
  Focus(list);
  EXPECT_TRUE(IsCursorInSight());

  // The cursor stands on 24 when only two options are left. Enter must then activate 0 and not an
  // index that no longer exists.
  list->SetValueRecord(Options(2));
  Press({ScanCode::kEscape, sim::kEnter});
  EXPECT_THAT(TextsOf(list), ElementsAre(u"Option 0", u"Option 1"));
  EXPECT_THAT(TakeActivations(), ElementsAre(0));

  list->SetValueRecord(Options(0));
  // With no rows there is nothing to activate or move to, so Escape is the one key here that still
  // raises an event.
  Press({ScanCode::kEscape, sim::kEnter, ScanCode::kEnd, ScanCode::kPageUp, u'+'});
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_CANCEL));
}

TEST_F(ListBoxTest, PlusAndMinusWrapPastAStatusAndLeaveEnterWorking) {
  Fill({{u"Ignore", u"Monitor", kFailStatus}});
  Focus(list);
  // With two rows, plus goes to 1 and wraps to 0, and minus wraps back to 1, each activating at
  // once. Down alone activates nothing, and Enter gives the last 1. The status never becomes a
  // row, so it is not a stop on the way round.
  Press({u'+', u'+', u'-', ScanCode::kDown, sim::kEnter});
  EXPECT_THAT(TakeActivations(), ElementsAre(1, 0, 1, 1));
  EXPECT_EQ(list->GetRows().size(), 2u);
}

TEST_F(ListBoxTest, AChoiceEndsAModalPopUpWithoutAnEvent) {
  Fill(Options(3));
  // With both flags set the list answers through the popup globals and ends the modal loop through
  // modalQuit; an event on top would report the same choice twice.
  gModalDialogActive = gListPopupActive = true;
  Click(list->GetRows()[2]->GetView());
  EXPECT_EQ(gListPopupResult, 2);
  EXPECT_TRUE(gListPopupChosen && App().modalQuit);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(ListBoxTest, OnlyAReleaseElsewhereCancels) {
  list->ApplyProperties(ReadLayoutGroup(Style().Set(GUI_PROP_CLOSE_ON_OUTSIDE_RELEASE)));
  Fill(Options(3));
  Make<CControl>(Box(500, 500, 50, 50));
  // A release elsewhere is reported to the view that has the focus, so without this the list would
  // not hear of the second click.
  Focus(list);
  Click(list->GetRows()[1]->GetView());
  Click(510, 510);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE, CTRL_EVENT_CANCEL));
}

class ComboBoxTest : public ControlsTest {
 protected:
  ComboBoxTest() {
    // Writes the choice back as the bound data, so that the combo box shows it and the next plus
    // or minus starts from it.
    combo->SetEventCallback([this](SetupItemData*, ControlEvent& event) {
      events.push_back(event);
      combo->SetBoundData(event.value);
    });
    Give(combo, GUI_VALUE_OPTION, 0, Options(4));
    Focus(combo);
  }
  GuiRect Bounds() const { return combo->GetView()->GetBounds(); }
  GuiRect ListBounds() const { return combo->GetList().GetView()->GetBounds(); }

  // The order of these three members matters: they are initialized from top to bottom, and each is
  // the parent of the next.
  CPageContainer* page = Make<CPageContainer>(Box(0, 0, 600, 400));
  CPanelContainer* row = Make<CPanelContainer>(Box(0, 20, 600, 36), page->GetContentView());
  CComboBox* combo = MakeInput<CComboBox>(theme::kComboBox.Width(240), row->GetContentView());
};

TEST_F(ComboBoxTest, IsChosenFromByKeyboard) {
  Press({sim::kEnter, ScanCode::kDown, ScanCode::kDown});
  // An open list holds the transition flag down, and closing it by any of the ways below must
  // raise it again.
  EXPECT_FALSE(gTransitionIdle);
  Press(sim::kEnter);
  EXPECT_THAT(TakeActivations(), ElementsAre(2));
  EXPECT_THAT(TextsOf(combo), ElementsAre(u"Option 2"));

  // Each way out comes after a move of the cursor, which must be forgotten: no event is raised.
  for (const ScanCode leave : {ScanCode::kLeft, ScanCode::kRight, ScanCode::kEscape}) {
    Press({sim::kEnter, ScanCode::kUp, leave});
    EXPECT_FALSE(combo->IsOpen());
  }
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(gTransitionIdle);

  // Starts from the 2 chosen above: 3, then round to 0, then back to 3, without opening the list.
  Press({u'+', u'+', u'-'});
  EXPECT_THAT(TakeActivations(), ElementsAre(3, 0, 3));

  combo->SetState(DisplayState::kDisabled);
  Press({u'+', sim::kEnter});
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(ComboBoxTest, IsChosenFromByPointer) {
  // A second click at the same point closes the list again rather than reopening it.
  for (const int x : {20, Bounds().right - 10}) {  // the text, and the drop button
    Click(x, Bounds().top + 15);
    EXPECT_TRUE(combo->IsOpen());
    Click(x, Bounds().top + 15);
    EXPECT_FALSE(combo->IsOpen());
  }
  Click(combo->GetView());
  Click(500, 300);
  EXPECT_FALSE(combo->IsOpen());

  Click(combo->GetView());
  Click(combo->GetList().GetRows()[3]->GetView());
  EXPECT_THAT(TakeActivations(), ElementsAre(3));
  EXPECT_FALSE(combo->IsOpen());
}

TEST_F(ComboBoxTest, OpensUpwardNearThePagesBottom) {
  Press(sim::kEnter);
  EXPECT_EQ(ListBounds().top, Bounds().bottom + 2);
  Press(ScanCode::kEscape);

  // The row is 36 high and now ends at 376 of the page's 400 pixels. The 24 left below are too
  // few, so the list goes above, with the same gap of 2 pixels.
  row->GetView()->SetY(340);
  Press(sim::kEnter);
  EXPECT_EQ(ListBounds().bottom, Bounds().top - 2);
}

TEST_F(ComboBoxTest, ShowsCodedColoursOnlyWhileTheirOptionIsChosen) {
  // The second option is too short for a coded record, so it is shown as it stands, and choosing
  // it must bring back the ordinary colours of both text and fill.
  Give(combo, GUI_VALUE_OPTION, 0, GuiOptionList{{kGreenOnBlack, u"[:C"}});
  EXPECT_EQ(FindText(u"Hello")->text, u"Hello");
  EXPECT_EQ(FindText(u"Hello")->color, 0xFF00FF00);
  EXPECT_EQ(combo->fillColor, 0xFF000000);

  Press(u'+');
  EXPECT_EQ(FindText(u"[:C")->color, theme::kWhite);
  EXPECT_EQ(combo->fillColor, theme::kFieldColor);
}

TEST_F(ComboBoxTest, AStatusReplacesTheChoiceUntilAnOrdinaryListComes) {
  const auto hasFrameAndButton = [this] {
    return std::pair(combo->GetView()->GetDrawBorder(), combo->GetInnerView()->GetLastChild()->GetVisible());
  };
  Give(combo, GUI_VALUE_OPTION, 1, GuiOptionList{{u"Ignore", u"Monitor", kFailStatus}});
  // Setting the state again must not bring back the frame and the drop button that the status has
  // hidden.
  combo->SetState(DisplayState::kNormal);
  EXPECT_THAT(TextsOf(combo), ElementsAre(u"Fail"));
  EXPECT_EQ(FindText(u"Fail")->color, 0xFFFF0037);
  EXPECT_EQ(hasFrameAndButton(), std::pair(false, false));

  Give(combo, GUI_VALUE_OPTION, 1, Options(2));
  EXPECT_EQ(FindText(u"Option 1")->color, theme::kWhite);
  EXPECT_EQ(hasFrameAndButton(), std::pair(true, true));
}

TEST_F(ComboBoxTest, DestroyedWhileOpenItLetsThePageRefreshAgain) {
  Press(sim::kEnter);
  // Destroys the combo box without closing its list first, so the flag has to be released on that
  // way out as well.
  row->GetView()->RemoveFromParent();
  EXPECT_TRUE(gTransitionIdle);
}

}  // namespace
}  // namespace zentor
