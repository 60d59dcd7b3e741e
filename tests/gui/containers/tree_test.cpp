/*
 * Works a tree of expandable nodes in a vertical list by keys, clicks and broadcasts, and checks
 * the focus, the row positions and the texts on show. The fixture starts with the branches
 * collapsed and the focus on Alpha. A node's id is its index in nodes, so ids follow the order of
 * creation, which can differ from the order on screen.
 */
#include "data/image_ids.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

// 0 Alpha, 1 Beta (2 Gamma, 3 Delta (4 Epsilon)), 5 Zeta; rows are 23 high and the top ones 280 wide.
class TreeTest : public ContainerTest {
 protected:
  TreeTest() {
    AddNode(list, u"Alpha");
    auto* beta = AddNode(list, u"Beta", true);
    AddNode(beta, u"Gamma");
    // Delta is created first, as the argument, and so gets id 3 before Epsilon gets 4.
    AddNode(AddNode(beta, u"Delta", true), u"Epsilon");
    AddNode(list, u"Zeta");
    Settle();
    App().FocusFirst();
  }

  CTreeNodeContainer* AddNode(CControl* parent, std::u16string_view text, bool expandable = false) {
    auto* node = Add<CTreeNodeContainer>({{GUI_PROP_WIDTH, 280},
                                          {GUI_PROP_AUTO_HEIGHT, true},
                                          {GUI_PROP_TEXT_SIZE, 14},
                                          {GUI_PROP_FOCUSABLE, true},
                                          {GUI_PROP_EXPANDABLE, expandable},
                                          {GUI_PROP_COLLAPSED_ICON, ImageId::kTreeMarkCollapsed},
                                          {GUI_PROP_EXPANDED_ICON, ImageId::kTreeMarkExpanded},
                                          {GUI_PROP_MARKER, ImageId::kAddMark},
                                          {GUI_PROP_MARKER_HOT, ImageId::kAddMarkHot}},
                                         parent->GetContentView());
    node->SetValueType(GUI_VALUE_TEXT);
    node->SetBoundData(text);
    // Taken before the push, the size is the index that the node is about to get.
    node->GetView()->SetId(static_cast<int>(nodes.size()));
    nodes.push_back(node);
    return node;
  }

  CVerticalListContainer* list = Add<CVerticalListContainer>(Place(0, 0, 300, 140));
  std::vector<CTreeNodeContainer*> nodes;
};

TEST_F(TreeTest, KeysWalkTheVisibleNodes) {
  EXPECT_THAT(Walk({kDown, kDown, kDown, kUp}), ElementsAre(1, 5, 5, 1));
  // Right opens a node without moving the focus, hence the repeated 1 and 3.
  EXPECT_THAT(Walk({kRight, kDown, kDown, kRight, kDown, kDown, kUp}), ElementsAre(1, 2, 3, 3, 4, 5, 4));
  EXPECT_EQ(nodes[5]->GetView()->GetScreenY(), 5 * 23);
  MoveTo(270, 12);
  EXPECT_TRUE(MatchesReference("tree", list->GetView()->GetBounds()));

  // Left on Beta hides its whole branch, so Down goes straight to Zeta, by then the third row.
  EXPECT_THAT(Walk({kUp, kUp, kUp, kLeft, kDown}), ElementsAre(3, 2, 1, 1, 5));
  EXPECT_EQ(nodes[5]->GetView()->GetScreenY(), 2 * 23);

  nodes[2]->SetState(DisplayState::kDisabled);
  // The greyed Gamma is passed over and not even drawn, although its parent is open.
  EXPECT_THAT(Walk({kUp, kRight, kDown}), ElementsAre(1, 1, 3));
  EXPECT_FALSE(ShowsText(u"Gamma"));
}

TEST_F(TreeTest, TheIconTogglesAndTheMarkerOrEnterActivates) {
  Bind(nodes[1]);
  // Row 1 covers y 23 to 45. The icon ends at x 20 and the marker begins at 258, so 21 and 257 are
  // near misses.
  Click(21, 30);
  EXPECT_FALSE(nodes[1]->IsExpanded());
  Click(20, 30);
  EXPECT_TRUE(ShowsText(u"Gamma"));
  Click(257, 30);
  EXPECT_THAT(events, testing::IsEmpty());
  Click(258, 30);
  Press(sim::kEnter);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE, CTRL_EVENT_ACTIVATE));
}

TEST_F(TreeTest, PagesThroughAnExpandedTreeAndCollapsesItAgain) {
  for (int i = 0; i < 10; ++i) AddNode(nodes[3], u"More");
  list->GetView()->BroadcastNotify(NOTIFY_EXPAND_ALL);
  Settle();
  // The 6 nodes and 10 new ones make 16 rows of 23, of which 140 pixels are in view.
  EXPECT_EQ(list->GetHiddenBelow(), 16 * 23 - 140);

  // The new nodes have ids 6 to 15 but lie above Zeta, so paging ends on 5 and stays there.
  EXPECT_THAT(Walk({kPageDown, kPageDown, kPageDown}), ElementsAre(13, 5, 5));
  EXPECT_EQ(list->GetHiddenBelow(), 0);
  EXPECT_THAT(Walk({kPageUp}), ElementsAre(3));

  list->GetView()->BroadcastNotify(NOTIFY_COLLAPSE_ALL);
  Settle();
  // The collapse hides Delta, which had the focus, so the focus goes back to the first node.
  EXPECT_EQ(FocusedId(), 0);
  EXPECT_THAT(VisibleTextsIn(list->GetView()), ElementsAre(u"Alpha", u"Beta", u"Zeta"));
}

}  // namespace
}  // namespace zentor
