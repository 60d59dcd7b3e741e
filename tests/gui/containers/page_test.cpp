/*
 * Checks how pages, dialogs and the setup page pass keys between nested containers, report events
 * and run their transitions. Items get their ids in the order they are added, across containers,
 * so the expected numbers in a test follow from its AddItems calls. The transition and timer tests
 * depend on simulated time, and their checks hold for the moments between the RunFor calls.
 */
#include "gui/containers/dialog_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/vertical_list_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using PageTest = ContainerTest;

// Item 0, a page with items 1 to 3, and item 4, all in a dialog.
TEST_F(PageTest, EachNavigationModeMovesTheFocusItsOwnWay) {
  auto* dialog = Add<CDialogContainer>(Place(0, 0, 800, 600));
  AddItems(dialog, 1);
  auto* page = Add<CPageContainer>(Place(0, 0, 400, 300), dialog->GetView());
  const Views items = AddItems(page, 3);
  AddItems(dialog, 1);

  // Where each key leads: Up and Down from the middle, Left and Right from the ends, Tab from the last.
  const struct {
    NavigationMode mode;
    // Targets are item ids, while the presses below name their start by its index in the page:
    // index 1 is id 2. For kTabCycle, Up and Down stay on 2, Left from 1 leaves to 0, Right from 3
    // leaves to 4 and Tab from 3 wraps to 1. The value 9 has to behave the same way.
    std::vector<int> targets;
  } cases[] = {
      {NavigationMode::kCycle, {1, 3, 3, 1, 4}},       {NavigationMode::kPassAtEnds, {1, 3, 0, 4, 4}},
      {NavigationMode::kTabCycle, {2, 2, 0, 4, 1}},    {NavigationMode::kRowPassDown, {2, 4, 3, 1, 4}},
      {NavigationMode::kRowPassUp, {0, 2, 3, 1, 4}},   {NavigationMode::kRowPassVertical, {0, 4, 3, 1, 4}},
      {NavigationMode::kRowConfined, {2, 2, 1, 3, 4}}, {NavigationMode{9}, {2, 2, 0, 4, 1}},
  };
  const std::pair<int, sim::Key> presses[] = {{1, kUp}, {1, kDown}, {0, kLeft}, {2, kRight}, {2, sim::kTab}};
  for (const auto& [mode, targets] : cases) {
    page->ApplyProperties(LayoutPropertyList{{GUI_PROP_NAV_MODE, mode}});
    std::vector<int> reached;
    for (const auto& [from, key] : presses) {
      // Setting the focus before each press keeps one wrong move from shifting the results after
      // it.
      App().SetFocus(items[from]);
      Press(key);
      reached.push_back(FocusedId());
    }
    EXPECT_EQ(reached, targets) << "mode " << static_cast<int>(mode);
  }
}

TEST_F(PageTest, TheFocusNeverLeavesADialogAndWrapsOnAnOutermostPage) {
  const Views onPage = AddItems(Add<CPageContainer>(Place(0, 0, 800, 600)), 2);
  const Views inDialog = AddItems(Add<CDialogContainer>(Place(0, 0, 800, 600)), 3);
  // The dialog holds ids 2 to 4, so with 3 greyed the focus can just alternate between 2 and 4.
  inDialog[1]->GetControl()->SetState(DisplayState::kDisabled);

  App().SetFocus(inDialog[0]);
  EXPECT_THAT(Walk({sim::kTab, sim::kTab, kLeft, kDown}), ElementsAre(4, 2, 4, 2));
  App().SetFocus(onPage[1]);
  EXPECT_THAT(Walk({kRight, kUp}), ElementsAre(0, 1));
}

TEST_F(PageTest, ReportsUnusedKeysAndItsTimer) {
  auto* page = Add<CPageContainer>(Place(0, 0, 800, 600, {{GUI_PROP_TIMER_PERIOD, 10}}));
  AddItems(page, 1);
  App().FocusFirst();
  Bind(page);
  Press(kEscape);
  RunFor(2100);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_CANCEL, CTRL_EVENT_TIMER, CTRL_EVENT_TIMER));

  // Two timer events within 2100 mean that a third would fall into the next 1100 if the removed
  // page still ticked.
  page->GetView()->RemoveFromParent();
  RunFor(1100);
  EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(PageTest, EndScrollsTheListThatHoldsTheLastItem) {
  auto* page = Add<CPageContainer>(Place(0, 0, 800, 600));
  auto* list = Add<CVerticalListContainer>(Place(0, 0, 200, 100), page->GetView());
  const Views items = AddItems(list, 10);
  // Called directly, because a pressed End key would be handled by the list itself.
  EXPECT_TRUE(page->OnKeyAction(KEY_ACTION_END));
  RunFor(150);
  EXPECT_EQ(FocusedId(), 9);
  EXPECT_EQ(items[9]->GetBounds().bottom, 100);

  // This item belongs to the page and comes after the list, so End now goes to it instead of the
  // list's last row.
  AddItems(page, 1);
  EXPECT_TRUE(page->OnKeyAction(KEY_ACTION_END));
  EXPECT_EQ(FocusedId(), 10);
}

TEST_F(PageTest, OnePageFadesWhileTheOtherSlidesBackToItsOwnPlace) {
  auto* leaving = Add<CPageContainer>(Place(20, 30, 400, 300));
  auto* entering = Add<CPageContainer>(Place(20, 30, 400, 300));
  entering->StartTransition();
  RunFor(200);
  EXPECT_GT(entering->GetView()->GetX(), 200);

  leaving->fadeOut = true;
  leaving->StartTransition();
  // Starting again in mid-slide must not take the current x, by then above 200, for the page's own
  // place: the slide still ends at 20.
  entering->StartTransition();
  RunFor(300);
  EXPECT_FALSE(gTransitionIdle);
  EXPECT_LT(leaving->GetView()->GetAlpha(), 200);

  RunFor(200);
  EXPECT_TRUE(gTransitionIdle);
  EXPECT_EQ(entering->GetView()->GetX(), 20);
  EXPECT_FALSE(leaving->GetView()->GetVisible());
  // The hidden page gets its full alpha back, so that it is opaque when shown again.
  EXPECT_EQ(leaving->GetView()->GetAlpha(), 255);
}

TEST_F(PageTest, TheSetupPageSendsLeftAndRightToItsTabsAndReportsTheFocusedItem) {
  auto* setup = Add<CZentorSetupPageContainer>(Place(0, 0, 800, 600));
  auto* strip =
      Add<CHorizontalListContainer>(Place(0, 0, 800, 30, {{GUI_PROP_NO_WRAP, true}}), setup->GetView());
  const Views tabs = AddItems(strip, 2);
  auto* subPage = Add<CPageContainer>(Place(0, 30, 800, 500), setup->GetView());
  CView* row = AddItems(subPage, 1)[0];
  Bind(row->GetControl());
  Bind(setup);

  App().SetFocus(tabs[0]);
  // Focusing an unbound tab brings no event, whereas the bound row is reported with its callback
  // context.
  EXPECT_THAT(events, testing::IsEmpty());
  App().SetFocus(row);
  ASSERT_EQ(events.front().code, CTRL_EVENT_ITEM_FOCUSED);
  EXPECT_EQ(events.front().focusedItem, row->GetControl()->GetCallbackContext());

  // At the first tab the strip and the page must not hand Left back and forth.
  EXPECT_THAT(Walk({kRight, kRight, kLeft, kLeft}), ElementsAre(1, 1, 0, 0));
}

}  // namespace
}  // namespace zentor
