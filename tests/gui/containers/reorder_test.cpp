/*
 * Checks reordering by drag in the drag list and the flow container, through positions, reported
 * ids and the walk of the focus afterwards. A drop in the drag list is reported as one event whose
 * value lists the ids in their new order. The Views vectors keep the order of creation, so after a
 * swap rows[1] can be the top row.
 */
#include <numeric>

#include "gui/containers/dialog_container.h"
#include "gui/containers/drag_list_container.h"
#include "gui/containers/flow_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::Pair;

class DragListTest : public ContainerTest {
 protected:
  // Returns an empty list for anything but exactly one activation, so a missing or doubled event
  // fails the comparison.
  std::vector<uint16_t> DragAndReport(int fromX, int fromY, int toX, int toY) {
    events.clear();
    Drag(fromX, fromY, toX, toY);
    return events.size() == 1 && events[0].code == CTRL_EVENT_ACTIVATE ? events[0].value.Ids()
                                                                       : std::vector<uint16_t>();
  }
};

TEST_F(DragListTest, ReportsTheBoundIdsInTheOrderOfTheDrop) {
  auto* list = Add<CDragListContainer>(Place(0, 0, 200, 200, {{GUI_PROP_SPACING, 4}}));
  const Views rows = AddItems(list, 3);
  list->SetBoundData(std::vector<uint16_t>{7, 8, 9});
  Bind(list);

  EXPECT_THAT(DragAndReport(50, 50, 90, 32), ElementsAre(7, 8, 9));  // not yet past the middle
  EXPECT_THAT(PositionOf(rows[1]), Pair(0, 34));
  // Row 1 starts at 34. Dragged up by 22 its top is at 12, above row 0's middle at 15, whereas 18
  // left it at 16.
  EXPECT_THAT(DragAndReport(50, 50, 90, 28), ElementsAre(8, 7, 9));
  EXPECT_THAT(PositionOf(rows[1]), Pair(0, 0));
  EXPECT_THAT(PositionOf(rows[0]), Pair(0, 34));

  App().SetFocus(rows[1]);
  // Binding the ids also gave them to the rows' views, so the walk finds 7, 9 and 8 instead of 0
  // to 2.
  EXPECT_THAT(Walk({kDown, kDown, kHome}), ElementsAre(7, 9, 8));
}

TEST_F(DragListTest, TakesAnyNumberOfRowsAndIdZero) {
  auto* list = Add<CDragListContainer>(Place(0, 0, 200, 700));
  const Views rows = AddItems(list, 23);
  Bind(list);
  std::vector<uint16_t> expected(23);
  std::iota(expected.begin(), expected.end(), 1);
  // The last of the values 1 to 23 becomes 0, the id of the row that is dragged to the end.
  expected.back() = 0;
  EXPECT_EQ(DragAndReport(50, 15, 50, 760), expected);

  rows[5]->RemoveFromParent();
  std::erase(expected, 5);
  EXPECT_EQ(DragAndReport(50, 15, 50, 20), expected);
}

TEST_F(DragListTest, ARowOfItemsIsDraggedSidewaysAndLeftByTheKeysAtItsEnds) {
  auto* dialog = Add<CDialogContainer>(Place(0, 0, 800, 600));
  auto* list = Add<CDragListContainer>(
      Place(0, 0, 250, 30, {{GUI_PROP_ORIENTATION, Orientation::kHorizontal}}), dialog->GetView());
  const Views items = AddItems(list, 3);
  Add<CButton>(Place(0, 100, 100, 30), dialog->GetView())->GetView()->SetId(3);
  Bind(list);

  // Sixty to the right brings the item's right edge to 160, past its neighbour's middle at 150;
  // the way down is ignored.
  EXPECT_THAT(DragAndReport(50, 15, 110, 90), ElementsAre(1, 0, 2));
  EXPECT_THAT(PositionOf(items[0]), Pair(100, 0));
  App().SetFocus(items[1]);
  // The order is now 1, 0, 2, and one more Right leaves the list for the button.
  EXPECT_THAT(Walk({kRight, kRight, kRight}), ElementsAre(0, 2, 3));
  EXPECT_EQ(items[2]->GetBounds().right, 250);

  list->ResetScroll();
  EXPECT_EQ(items[1]->GetScreenX(), 0);
}

using FlowTest = ContainerTest;

TEST_F(FlowTest, WrapsIntoRowsAndReordersOneByDragging) {
  auto* flow = Add<CFlowContainer>(Place(
      0, 0, 340, 200,
      {{GUI_PROP_MARGIN_X, 10}, {GUI_PROP_MARGIN_Y, 8}, {GUI_PROP_SPACING_X, 5}, {GUI_PROP_SPACING_Y, 6}}));
  const Views items = AddItems(flow, 4);
  EXPECT_THAT(PositionOf(items[2]), Pair(220, 8));
  // The third item ends at 320, within 340 - 10, so the fourth wraps to 8 + 30 + 6 = 44.
  EXPECT_THAT(PositionOf(items[3]), Pair(10, 44));

  MoveTo(50, 20);
  Report({.x = 50, .y = 20, .left = true});
  Report({.x = 0, .y = 500, .left = true});
  // A held item stays inside the margins: 200 - 8 - 30 = 162.
  EXPECT_THAT(PositionOf(items[0]), Pair(10, 162));
  MoveTo(0, 500);
  EXPECT_THAT(PositionOf(items[0]), Pair(10, 8));

  Drag(50, 20, 110, 20);
  EXPECT_THAT(PositionOf(items[0]), Pair(115, 8));
  EXPECT_THAT(PositionOf(items[1]), Pair(10, 8));

  // From left to right, whatever the row.
  App().SetFocus(items[1]);
  // Items 1 and 3 are both at x 10, followed by 0 at 115 and 2 at 220.
  EXPECT_THAT(Walk({kRight, kRight, kEnd, kHome}), ElementsAre(3, 0, 2, 1));
}

}  // namespace
}  // namespace zentor
