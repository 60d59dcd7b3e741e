/*
 * Drives the vertical and horizontal lists with keys, drags and changes of their children, and
 * checks the focus, the scroll offset and the thumb. The vertical list sits at (50, 50), so screen
 * coordinates include that 50 while the offset from GetHiddenAbove does not. Thumb looks for white
 * in a single pixel column, so nothing else white may cover it.
 */
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/vertical_list_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

// Rows 30 high in a viewport of 200 x 100 at (50, 50), which thus cuts the fourth.
class VerticalListTest : public ContainerTest {
 protected:
  int Scrolled() const { return list->GetHiddenAbove(); }

  // The rows of the screen that the thumb covers.
  static std::pair<int, int> Thumb() {
    // Without a white pixel both loops run to 100, so (100, 100) means that no thumb is drawn.
    int top = 0;
    while (top < 100 && ColorAt(241, 50 + top) != 0xFFFFFF) ++top;
    int bottom = top;
    while (bottom < 100 && ColorAt(241, 50 + bottom) == 0xFFFFFF) ++bottom;
    return {top, bottom};
  }

  CVerticalListContainer* list = Add<CVerticalListContainer>(Place(50, 50, 200, 100));
};

TEST_F(VerticalListTest, KeysKeepTheFocusInSight) {
  AddItems(list, 40);
  App().FocusFirst();
  // Row 3 ends at 120, so the viewport of 100 scrolls by 20 to show it whole; the end is at 40 *
  // 30 - 100 = 1100.
  const struct {
    sim::Key key;
    int focused;
    int scrolled;
  } steps[] = {
      {kDown, 1, 0},     {kDown, 2, 0},    {kDown, 3, 20},   {kPageDown, 5, 120}, {kPageDown, 8, 210},
      {kPageUp, 4, 110}, {kPageUp, 1, 20}, {kEnd, 39, 1100}, {kDown, 39, 1100},   {kPageDown, 39, 1100},
      {kHome, 0, 0},     {kPageUp, 0, 0},  {kUp, 0, 0},
  };
  for (const auto& [key, focused, scrolled] : steps) {
    EXPECT_THAT(Walk({key}), ElementsAre(focused));
    EXPECT_EQ(Scrolled(), scrolled) << "at row " << focused;
    EXPECT_TRUE(list->GetView()->GetBounds().Contains(App().GetFocusedView()->GetBounds()));
  }
}

TEST_F(VerticalListTest, SkipsHiddenAndGreyedRowsAndScrollsToARowFocusedFromOutside) {
  const Views rows = AddItems(list, 10);
  rows[1]->GetControl()->SetState(DisplayState::kHidden);
  rows[2]->GetControl()->SetState(DisplayState::kDisabled);
  App().FocusFirst();
  EXPECT_THAT(Walk({kDown}), ElementsAre(3));
  // The hidden row gives up its space but the greyed one keeps it, so two rows of 30 come before
  // row 3.
  EXPECT_EQ(rows[3]->GetY(), 60);

  App().SetFocus(rows[8]);
  rows[8]->NotifyAncestors(NOTIFY_SCROLL_TO_FOCUS);
  EXPECT_EQ(rows[8]->GetBounds().bottom, 150);

  // The two rows that stay in view need 60 of the 100 pixels, so the old offset has to fall back
  // to 0.
  for (CView* row : std::span(rows).subspan(3)) row->RemoveFromParent();
  Settle();
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(VerticalListTest, TheThumbShowsTheVisiblePartAndScrollsTheOtherWay) {
  AddItems(list, 2, 100, 50);
  EXPECT_EQ(Thumb(), std::pair(100, 100));
  AddItems(list, 2, 100, 50);
  EXPECT_EQ(Thumb(), std::pair(0, 50));
  // The OR is 0 when both pixels are black and the AND is white when both are white: the thumb
  // covers x 240 to 242.
  EXPECT_EQ(ColorAt(239, 60) | ColorAt(243, 60), 0u);
  EXPECT_EQ(ColorAt(240, 60) & ColorAt(242, 60), 0xFFFFFFu);

  Drag(100, 140, 100, 0);
  EXPECT_EQ(Scrolled(), 100);
  EXPECT_EQ(Thumb(), std::pair(50, 100));

  Drag(240, 120, 240, 60);  // just beside the thumb: the rows follow the pointer, but are at their end
  EXPECT_EQ(Scrolled(), 100);
  // One pixel right of the white strip still takes hold of the thumb, so dragging up now scrolls
  // back.
  Drag(243, 120, 243, 60);
  EXPECT_LT(Scrolled(), 100);
}

TEST_F(VerticalListTest, ContentOnePixelTooTallCannotBeDraggedAway) {
  AddItems(list, 1, 100, 101);
  Drag(100, 140, 100, 60);
  EXPECT_EQ(Scrolled(), 1);
}

using HorizontalListTest = ContainerTest;

TEST_F(HorizontalListTest, WrapsScrollsAndActivates) {
  auto* list = Add<CHorizontalListContainer>(Place(0, 0, 250, 30, {{GUI_PROP_ACTIVATE_ON_MOVE, true}}));
  const Views tabs = AddItems(list, 4);
  App().FocusFirst();
  Bind(tabs[3]->GetControl());

  // The tabs need 400 pixels of the 250, so wrapping to the last one scrolls it against the right
  // edge.
  EXPECT_THAT(Walk({kLeft}), ElementsAre(3));
  EXPECT_EQ(tabs[3]->GetBounds().right, 250);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_FOCUS_IN, CTRL_EVENT_ACTIVATE));
  EXPECT_THAT(Walk({kRight}), ElementsAre(0));
  EXPECT_EQ(tabs[0]->GetScreenX(), 0);
}

}  // namespace
}  // namespace zentor
