/*
 * Builds view trees and checks how they place, size and order themselves and how they let go of
 * what is removed. Positions are set relative to the parent, while GetBounds and GetScreenX report
 * screen coordinates. Placement and layout results are read straight after a change; change
 * delegates wait for a pass. Column is a layout of the tests' own that stacks children and counts
 * its rounds.
 */
#include "gui/timer_manager.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

class ViewTest : public GuiTest {
 protected:
  static CView* Child(CView* parent, const GuiRect& area) {
    CView* view = parent->CreateChild();
    view->SetPosition(area.left, area.top);
    view->SetSize(area.Width(), area.Height());
    return view;
  }
};

class Column : public CLayout {
 public:
  void ChildRemoved(CView* view, CView* child) override {
    // Read before the base class takes over, while the child still has its size.
    removedHeight = child->GetHeight();
    CLayout::ChildRemoved(view, child);
  }

  int rounds = 0;
  int removedHeight = 0;

 private:
  void Arrange(CView* view) override {
    ++rounds;
    int y = 0;
    for (CView* child : view->GetChildren()) child->SetY(std::exchange(y, y + child->GetHeight()));
  }
};

TEST_F(ViewTest, PositionsFollowTheParentOrItsContentOrigin) {
  CView* parent = Child(Root(), GuiRect::At(100, 0, 101, 60));
  CView* child = Child(parent, GuiRect::At(10, 5, 50, 20));
  parent->SetContentOrigin(child);
  CView* follower = Child(parent, GuiRect::At(1, 1, 5, 5));
  parent->SetX(150);
  EXPECT_EQ(child->GetScreenX(), 160);
  // Placed from the content origin: 150 + 10 + 1.
  EXPECT_EQ(follower->GetScreenX(), 161);

  child->SetHAlign(Align::kCenter);
  child->SetAlignOffsetY(4);
  child->SetVAlign(Align::kEnd);
  // (101 - 50) / 2 is cut to 25, so x is 150 + 25. At the end the offset counts inward: 60 - 20 -
  // 4 = 36. Both are worked out again when the parent grows.
  EXPECT_EQ(child->GetBounds(), GuiRect::At(175, 36, 50, 20));
  parent->SetSize(200, 100);
  EXPECT_EQ(child->GetBounds(), GuiRect::At(225, 76, 50, 20));
}

TEST_F(ViewTest, SizesToChildrenAndKeepsInsideItsClip) {
  CView* window = Child(Root(), {0, 0, 200, 200});
  window->SetClipChildren(true);
  CView* box = Child(window, GuiRect::At(150, 0, 10, 33));
  box->SetAutoWidth(true);
  box->SetKeepInsideClip(true);
  Child(box, {0, 0, 120, 90});
  Child(box, {0, 0, 80, 90});
  // The widest child gives 120. From 150 that would end at 270, 70 past the clip edge, so x goes
  // back to 80. The height was not made automatic and stays 33.
  EXPECT_EQ(box->GetBounds(), GuiRect::At(80, 0, 120, 33));
}

TEST_F(ViewTest, LayoutsRunWithoutRecursionAndHearOfARemovalInTime) {
  CView* list = Root()->CreateChild();
  list->SetAutoHeight(true);
  const Ref<Column> column = MakeRef<Column>();
  list->SetLayout(column);
  for (int i = 0; i < 100; ++i) Child(list, {0, 0, 50, 10});

  column->rounds = 0;
  list->GetFirstChild()->SetHeight(10);
  EXPECT_EQ(column->rounds, 0);
  list->GetFirstChild()->SetHeight(30);
  // Moving the other 99 children must not start a round for each of them.
  EXPECT_LE(column->rounds, 4);
  EXPECT_EQ(list->GetHeight(), 1020);

  list->RemoveChild(list->GetFirstChild());
  EXPECT_EQ(column->removedHeight, 30);
  EXPECT_EQ(list->GetHeight(), 990);
}

TEST_F(ViewTest, HitTestTakesTheTopmostVisibleViewThatWantsIt) {
  CView* window = Child(Root(), {0, 0, 100, 100});
  CView* lower = Child(window, {0, 0, 300, 50});
  CView* upper = Child(window, {0, 0, 50, 50});
  lower->SetHitTestable(true);
  // upper was made later and lies on top. With true as the last argument, views that are not
  // hit-testable are passed over.
  EXPECT_EQ(Root()->HitTest(10, 10, false), upper);
  EXPECT_EQ(Root()->HitTest(10, 10, true), lower);
  // Without clipping, a child can be hit outside its parent, which ends at x 100.
  EXPECT_EQ(Root()->HitTest(200, 10, true), lower);
  window->SetClipChildren(true);
  EXPECT_EQ(Root()->HitTest(200, 10, true), Root());
  window->SetVisible(false);
  EXPECT_EQ(Root()->HitTest(10, 10, false), Root());
}

TEST_F(ViewTest, ReordersOnlyItsOwnChildren) {
  CView* a = Root()->CreateChild();
  CView* b = Root()->CreateChild();
  CView* c = Root()->CreateChild();
  // The middle view is a child of a, not of the root, and is skipped. b is not named and stays
  // first in the list.
  Root()->ReorderChildren(std::vector{c, a->CreateChild(), a});
  EXPECT_THAT(Root()->GetChildren(), ElementsAre(b, c, a));
  EXPECT_EQ(Root()->GetLastChild()->GetPrevSibling(), c);
}

TEST_F(ViewTest, DelegatesRunOnceAfterThePassNewestFirst) {
  CView* view = Root()->CreateChild();
  std::string ran;
  view->AddChangeDelegate(kChangeX, [&] { ran += 'x'; });
  view->AddChangeDelegate(kChangeWidth, [&] { ran += 'w'; });
  view->AddChangeDelegate(kChangeRedraw, [&] { ran += 'r'; });
  view->BringToFront();
  // The second call must not make a delegate run twice. The width has not changed, so w stays out.
  view->BringToFront();
  EXPECT_EQ(ran, "");
  RunPass();
  EXPECT_EQ(ran, "rx");
}

TEST_F(ViewTest, ARemovedViewIsForgottenEverywhere) {
  CView* page = Child(Root(), {0, 0, 500, 500});
  CControl* control = Add({{GUI_PROP_WIDTH, 50}, {GUI_PROP_HEIGHT, 50}, {GUI_PROP_FOCUSABLE, true}}, page);
  CView* view = control->GetView();
  control->useDragMover = true;
  App().SetFocus(view);
  Root()->SetInnerView(view);
  Root()->SetSelectedChild(view);
  const GuiTimer timer = CTimerManager::GetInstance().AddViewTimer(view, 1, 0);
  MoveTo(10, 10);
  Report({.x = 10, .y = 10, .left = true});
  // Still pending at the removal, this delegate must be dropped with its view.
  view->AddChangeDelegate(kChangeX, [] { FAIL(); });
  view->SetX(1);

  page->RemoveFromParent();
  // The test goes on with the held drag, a key and the timers, and no longer touches control or
  // view: whatever had kept the view would use it now.
  Report({.x = 20, .y = 20, .left = true});
  MoveTo(20, 20);
  Press(efi::ScanCode::kDown);
  RunFor(200);
  EXPECT_FALSE(App().GetFocusedView() || App().GetFocusChain().Find(FocusQuery::kFirst) || gFocusReportView);
  EXPECT_FALSE(Root()->GetInnerView() || Root()->GetSelectedChild());
}

TEST_F(ViewTest, PropertiesReachTheStyleAndTheView) {
  CControl* control = Add({{GUI_PROP_X, -4},
                           {GUI_PROP_WIDTH, 100},
                           {GUI_PROP_INNER_Y, 7},
                           {GUI_PROP_BORDER_FOCUSED, 0xFF000001},
                           {GUI_PROP_FILL_HOVERED, 0xFF000002},
                           {GUI_PROP_ICON_DISABLED, 9},
                           {GUI_PROP_IMAGE_HOVERED, 2560}});
  EXPECT_EQ(control->GetInnerView()->GetBounds(), GuiRect::At(-4, 7, 100, 0));
  EXPECT_EQ(control->style.icon.disabled.id, ImageId{9});
  EXPECT_TRUE(control->GetView()->GetImage());

  const auto colorsWith = [&](bool focused, bool hovered) {
    control->focused = focused;
    control->hovered = hovered;
    control->UpdateStateVisuals();
    return std::pair(control->borderColor, control->fillColor);
  };
  // The focused border and the hovered fill were given above; the other colour of those two pairs
  // is the style's own.
  EXPECT_EQ(colorsWith(true, false), std::pair(0xFF000001u, 0x33FFFFFFu));
  EXPECT_EQ(colorsWith(true, true), std::pair(0xFF000001u, 0x33FFFFFFu))
      << "no colours given: the last ones stay";
  EXPECT_EQ(colorsWith(false, true), std::pair(0xFFF2B700u, 0xFF000002u));
}

}  // namespace
}  // namespace zentor
