/*
 * Drags the point buttons of a fan curve graph and checks the curve, the readout, the events and
 * the drawn pixels. The fixture adds the points before it calls SetPoints, since the curve is
 * applied to these children. Curves are kept in pixels, as the top-left corners of the 21 x 21
 * buttons, so a smaller y means a higher duty.
 */
#include "gui/containers/fan_curve_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

// 20, 30, 50, 70 and 90 degrees at 20, 30, 40, 60 and 90 % duty.
constexpr FanChartCurve kSaved = {{99, 149, 248, 347, 446}, {197, 172, 148, 98, 25}};
constexpr GuiRect kGraph = GuiRect::At(0, 0, 515, 266);

class FanCurveTest : public ContainerTest {
 protected:
  FanCurveTest() {
    FanProfileBlock block;
    block.curves[0] = {{99, 200, 300, 346, 346}, {197, 190, 120, 0, 0}};
    block.ManualCurve() = kSaved;
    graph = Add<CFanCurveContainer>(
        Place(0, 0, 515, 266,
              {{GUI_PROP_FAN_PROFILE, &block}, {GUI_PROP_CHART_INSET_X, 10}, {GUI_PROP_CHART_INSET_Y, 10}}));
    points = AddItems(graph, kFanCurvePoints, 21, 21);
    for (CView* point : points)
      point->GetControl()->ApplyProperties(LayoutPropertyList{{GUI_PROP_BACKGROUND, 0x601FB6C9}});
    graph->SetPoints(kSaved);
    graph->SetMode(FanProfile::kManual);
    Bind(graph);
    Settle();
  }

  // Takes a point by its middle and holds it with its corner at (x, y).
  void Hold(size_t point, int x, int y) {
    // The middle of a button is 10 from its corner, so adding 10 throughout brings the corner, not
    // the pointer, to (x, y).
    MoveTo(points[point]->GetX() + 10, points[point]->GetY() + 10);
    Report({.x = points[point]->GetX() + 10, .y = points[point]->GetY() + 10, .left = true});
    Report({.x = x + 10, .y = y + 10, .left = true});
  }
  void Move(size_t point, int x, int y) {
    Hold(point, x, y);
    // A move without the button held drops the point.
    MoveTo(x + 10, y + 10);
  }

  CFanCurveContainer* graph;
  Views points;
};

TEST_F(FanCurveTest, ADragShowsItsValuesAndCanBeUndoneOrSaved) {
  // Inside the insets the graph has 495 x 246 pixels for 100 degrees and 100 %, so 280 / 4.95
  // rounds to 57 degrees and (246 - 123) / 2.46 is 50 %.
  Hold(2, 280, 123);
  EXPECT_TRUE(ShowsText(u"Temperature: 57°C\nFan Power Duty: 50%")) << DescribeVisibleTexts();
  EXPECT_TRUE(MatchesReference("fan_curve_manual", kGraph));
  MoveTo(290, 133);
  EXPECT_FALSE(ShowsText(u"Temperature"));
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE));
  EXPECT_TRUE(graph->changed);

  graph->RestorePoints();
  Settle();
  EXPECT_EQ(graph->GetPoints(), kSaved);
  EXPECT_FALSE(graph->changed);

  // The first drag is saved and the second is not, so restoring goes back to the first and not to
  // kSaved.
  Move(2, 280, 123);
  graph->SavePoints();
  Move(2, 260, 140);
  graph->RestorePoints();
  EXPECT_EQ(PositionOf(points[2]), std::pair(280, 123));
}

TEST_F(FanCurveTest, PointsKeepTheirOrderAndStayWithinTheOuterOnes) {
  // Five degrees are 24.75 pixels, hence 149 to 173 and 347 to 322 for point 2. A point moved past
  // a neighbour's height takes it along: point 1 raised to 60 lifts points 2 and 3, but not the
  // last, which is higher already.
  const struct {
    size_t point;
    int x, y;
    FanChartCurve expected;
  } cases[] = {
      {2, 60, 148, {{99, 149, 173, 347, 446}, kSaved.y}},  // 5 degrees right of the one before
      {2, 400, 148, {{99, 149, 322, 347, 446}, kSaved.y}},
      {1, 20, 240, {{99, 99, 248, 347, 446}, {197, 197, 148, 98, 25}}},
      {3, 490, 0, {{99, 149, 248, 446, 446}, {197, 172, 148, 25, 25}}},
      {1, 149, 60, {kSaved.x, {197, 60, 60, 60, 25}}},
      {3, 347, 160, {kSaved.x, {197, 172, 160, 160, 25}}},
  };
  for (const auto& [point, x, y, expected] : cases) {
    graph->RestorePoints();
    Move(point, x, y);
    EXPECT_EQ(graph->GetPoints().x, expected.x);
    EXPECT_EQ(graph->GetPoints().y, expected.y);
  }

  // There is no room for both distances here.
  graph->SetPoints({{99, 149, 160, 180, 446}, kSaved.y});
  // The neighbours are 31 pixels apart, less than twice 24.75, so the point just has to end up
  // between them.
  Move(2, 100, 148);
  EXPECT_THAT(points[2]->GetX(), testing::AllOf(testing::Gt(149), testing::Lt(180)));
}

TEST_F(FanCurveTest, DrawsTheCurveOfItsProfile) {
  EXPECT_EQ(ColorAt(60, 182), 0xFF0000u);
  graph->fanStop = true;
  graph->SavePoints();
  Settle();
  EXPECT_EQ(ColorAt(60, 182), 0u);
  EXPECT_EQ(ColorAt(60, 256), 0xFF0000u);

  Move(2, 280, 123);
  graph->SetMode(FanProfile::kStandard);
  // Outside manual mode a restore leaves the points alone: 280 is the dragged place, 248 the saved
  // one.
  graph->RestorePoints();
  Settle();
  EXPECT_EQ(points[2]->GetX(), 280);
  EXPECT_FALSE(points[2]->GetVisible());
  EXPECT_EQ(ColorAt(60, 207), 0xF2B700u);

  // The points after the removed one move up, so index 2 now reads the former point 3.
  points[2]->RemoveFromParent();
  graph->SetMode(FanProfile::kManual);
  Settle();
  EXPECT_EQ(graph->GetPoints().x[2], 347);
}

}  // namespace
}  // namespace zentor
