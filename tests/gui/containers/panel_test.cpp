/*
 * Checks where panels and slide-outs place their children, how high a panel grows, when it is
 * highlighted and which keys it keeps. Expected positions follow from margins, spacing and child
 * sizes, 100 x 30 unless a test says otherwise. AddItems settles the layout before it returns, so
 * new children can be checked at once.
 */
#include "gui/containers/free_layout.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/slide_out_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::Pair;
using PanelTest = ContainerTest;

const LayoutPropertyList kMetrics = {
    {GUI_PROP_MARGIN_X, 10}, {GUI_PROP_MARGIN_Y, 10}, {GUI_PROP_SPACING_X, 5}, {GUI_PROP_SPACING_Y, 5}};

TEST_F(PanelTest, PlacesChildrenInRowsAroundFixedOnes) {
  const Views items = AddItems(Add<CPanelContainer>(Place(0, 0, 250, 200, kMetrics)), 3);
  // The second column starts at 10 + 100 + 5 = 115. A third would end at 320, past the width of
  // 250, so that child goes to the next row at 10 + 30 + 5 = 45.
  EXPECT_THAT(PositionOf(items[1]), Pair(115, 10));
  EXPECT_THAT(PositionOf(items[2]), Pair(10, 45));

  // A child that opts out of the layout keeps the place it is given, and the others start below
  // it, at 40 + 5 = 45.
  items[2]->SetNoParentRelayout(true);
  items[2]->SetPosition(0, 0);
  items[2]->SetSize(240, 40);
  EXPECT_THAT(PositionOf(items[0]), Pair(10, 45));
  EXPECT_THAT(PositionOf(items[2]), Pair(0, 0));

  auto* corner =
      Add<CPanelContainer>(Place(300, 0, 200, 100, {{GUI_PROP_CORNER_MODE, PanelMode::kBottomRight}}));
  const Views buttons = AddItems(corner, 2, 50, 20);
  // The last child goes to the corner, 10 short of the right edge: 200 - 10 - 50 = 140. The one
  // before is 65 further left, its width and a gap of 15.
  EXPECT_THAT(PositionOf(buttons[1]), Pair(140, 80));
  EXPECT_THAT(PositionOf(buttons[0]), Pair(75, 80));
}

TEST_F(PanelTest, FollowsItsContentUpToTheFirstHiddenChild) {
  LayoutPropertyList properties = Place(0, 0, 150, 0, kMetrics);
  properties.push_back({GUI_PROP_AUTO_HEIGHT, true});
  auto* panel = Add<CPanelContainer>(properties);
  const Views items = AddItems(panel, 3);
  EXPECT_EQ(panel->GetView()->GetHeight(), 3 * 30 + 2 * 5 + 2 * 10);

  // Neither a child that comes to the front nor one that has gone may upset the order.
  items[0]->BringToFront();
  items[1]->RemoveFromParent();
  // ApplyOrder has to put item 0 back before item 2 and cope with item 1 being gone.
  panel->GetContentView()->GetLayout()->ApplyOrder(panel->GetContentView());
  Settle();
  EXPECT_THAT(panel->GetContentView()->GetChildren(), ElementsAre(items[0], items[2]));
  EXPECT_EQ(panel->GetView()->GetHeight(), 85);

  // Counting stops at the first hidden child, here the very first, so the height is 0 although
  // item 2 is still visible.
  items[0]->SetVisible(false);
  Settle();
  EXPECT_EQ(panel->GetView()->GetHeight(), 0);
}

TEST_F(PanelTest, IsHighlightedByThePointerAndTheFocus) {
  auto* panel = Add<CPanelContainer>(Place(
      0, 0, 300, 30, {{GUI_PROP_BACKGROUND_FOCUSED, 0xFF0000FF}, {GUI_PROP_BACKGROUND_HOVERED, 0xFF00FF00}}));
  CView* inside = AddItems(panel, 1)[0];
  CView* outside = Add<CButton>(Place(0, 100, 100, 30))->GetView();
  Bind(panel);

  MoveTo(50, 15);
  // At x 200 the panel is bare, so the colour is its own although the pointer is over the button.
  EXPECT_EQ(ColorAt(200, 15), 0x00FF00u);
  App().SetFocus(inside);
  MoveTo(500, 500);
  EXPECT_EQ(ColorAt(200, 15), 0x0000FFu);
  EXPECT_EQ(ColorAt(200, 1), 0u);
  App().SetFocus(outside);
  Settle();
  EXPECT_EQ(ColorAt(200, 15), 0u);

  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].value.HasValue());
  EXPECT_EQ(events[1].value.Number(), 3u);
}

TEST_F(PanelTest, KeepsTheKeysThatItsModeAsksFor) {
  auto* page = Add<CPageContainer>(Place(0, 0, 800, 600, {{GUI_PROP_NAV_MODE, NavigationMode::kTabCycle}}));
  // The panels hold ids 0 and 1, 2 and 3, 4 and 5. Right leaves the first for 2 and circles in the
  // second, which lets Tab out to 4; the third keeps Tab too.
  for (const PanelMode mode : {PanelMode::kOpen, PanelMode::kCycle, PanelMode::kCycleWithTab}) {
    AddItems(Add<CPanelContainer>(Place(0, 0, 300, 30, {{GUI_PROP_CORNER_MODE, mode}}), page->GetView()), 2);
  }
  App().FocusFirst();
  EXPECT_THAT(Walk({kRight, kRight, kRight, sim::kTab, sim::kTab, sim::kTab}), ElementsAre(2, 3, 2, 4, 5, 4));
}

TEST_F(PanelTest, SlideOutOpensAtItsCornerAndClosesToTheLeft) {
  auto* strip =
      Add<CSlideOutContainer>(Place(600, 0, 200, 200, {{GUI_PROP_START_OFFSET, 40}, {GUI_PROP_SPACING, 5}}));
  const Views buttons = AddItems(strip, 2);
  const auto showsAfterMovingTo = [&](int x, int y) {
    MoveTo(x, y);
    RunFor(800);
    return buttons[0]->IsShown();
  };
  // The near misses come first, while the strip is still shut: the corner that opens it starts at
  // x 780 and ends at y 20.
  EXPECT_FALSE(showsAfterMovingTo(779, 20));
  EXPECT_FALSE(showsAfterMovingTo(780, 21));
  EXPECT_TRUE(showsAfterMovingTo(780, 20));
  // The start offset of 40, a button of 30 and 5 of spacing give 75.
  EXPECT_EQ(buttons[1]->GetBounds(), GuiRect::At(600, 75, 100, 30));

  App().SetFocus(buttons[0]);
  EXPECT_THAT(Walk({kDown, kDown, kUp}), ElementsAre(1, 1, 0));

  EXPECT_TRUE(showsAfterMovingTo(900, 20));
  // Leaving to the right kept the strip open, so the pointer goes back inside first and then
  // leaves to the left.
  MoveTo(650, 50);
  EXPECT_FALSE(showsAfterMovingTo(500, 50));
  EXPECT_EQ(strip->GetView()->GetX(), 600);
}

}  // namespace
}  // namespace zentor
