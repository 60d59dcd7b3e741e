/*
 * Checks the conversion between a fan curve in degrees and duties and its points in chart pixels,
 * then works on the fan page itself with clicks and drags. A preset drives the fan as soon as it
 * is clicked, while a dragged point or the fan-off toggle waits for Apply. Neither reaches the
 * stored settings before SaveAndReset. Tests therefore look at three stages: the Apply button, the
 * speed from FanSpeedRpm, and the variable.
 */
#include "frontend/pages/fan_page.h"

#include "base/text.h"
#include "board/fan_chip.h"
#include "data/layouts/fan_page.h"
#include "frontend/fan_chart_scale.h"
#include "include/fan_variables.h"
#include "platform/board/fan_control.h"
#include "sim/screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::FanIndex;
using board::FanSpeedRpm;
using efi::ScanCode;
using testing::ElementsAre;
namespace ids = layouts::fan_page;

constexpr FanPlotSize kPlot = {495, 246};

// Every whole degree and percentage must survive the way to pixels and back, or opening and
// applying a curve would slowly shift it.
TEST(FanChartScaleTest, KeepsEveryDegreeAndEveryWholePercentage) {
  for (int value = 0; value <= 100; ++value) {
    const FanCurve curve = {.celsius = {value}, .duties = {PercentToDuty(value)}};
    EXPECT_EQ(ScaleChartToCurve(ScaleCurveToChart(curve, kPlot), kPlot), curve);
  }
  // Rows count downwards, so duty 0 lies at 246 and 255 at 0. Duty 200 is 192 whole pixels high,
  // and 246 - 192 = 54. Duty 51 is exactly 20 percent and comes back unchanged; 100 and 200 are no
  // whole percentages and come back as 99 and 199.
  const FanChartCurve chart =
      ScaleCurveToChart({.celsius = {1, 50, 100}, .duties = {0, 51, 100, 200, 255}}, kPlot);
  EXPECT_THAT(chart.x, ElementsAre(5, 248, 495, 0, 0));
  EXPECT_THAT(chart.y, ElementsAre(246, 197, 150, 54, 0));
  EXPECT_THAT(ScaleChartToCurve(chart, kPlot).duties, ElementsAre(0, 51, 99, 199, 255));
}

class FanPageTest : public SetupTest {
 protected:
  // The page is already open when a test body starts, so anything that must be set up before the
  // start page needs another fixture.
  FanPageTest() {
    EnterStartPage();
    Press(ScanCode::kF6);
  }

  static FanSettings Stored() { return StoredValue<FanSettings>(variables::kFanSettings).value(); }
  static bool CanApply() { return gFanPageTree[ids::kApplyButton].Widget()->IsEnabled(); }
  static GuiRect PointAt(size_t point) {
    // The chart is the first child of its area, and its own children are the points in curve
    // order, counted from 0.
    return gFanPageTree[ids::kChartArea].children[0]->children[point]->view->GetBounds();
  }

  // Takes hold of the point 10 pixels inside its corner. A positive dy moves it down, towards a
  // lower duty.
  void DragPoint(size_t point, int dx, int dy) {
    const int x = PointAt(point).left + 10;
    const int y = PointAt(point).top + 10;
    machine.Drag(x, y, x + dx, y + dy);
    Settle();
  }
  void ClickNearRightEnd(NodeId id) {
    const GuiRect box = gFanPageTree[id].view->GetBounds();
    machine.Click(box.right - 8, box.top + 8);
    Settle();
  }
};

TEST_F(FanPageTest, APresetDrivesTheFanAtOnce) {
  SaveScreenPicture("fan page");
  for (const ScreenText& text : VisibleTexts()) EXPECT_FALSE(text.clipped) << Narrow(text.text);
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Standard"));
  EXPECT_TRUE(DoesNotShow(u"PWM"));

  std::vector<unsigned> speeds;
  for (const char16_t* profile : {u"Silent", u"Standard", u"Turbo", u"Full Speed"}) {
    Click(profile);
    speeds.push_back(FanSpeedRpm(FanIndex::kCpu, 45));
  }
  // The search looks for a neighbour that is not faster than the one before. Finding none means
  // that the speeds rise strictly from Silent to Full Speed at 45 degrees.
  EXPECT_EQ(std::adjacent_find(speeds.begin(), speeds.end(), std::greater_equal()), speeds.end());

  Press(ScanCode::kEscape);
  EXPECT_TRUE(machine.RunUntil([] { return ShowsText(u"2400 RPM"); }));
  // The fan already runs at the new speed, but the stored mode is unchanged, since nothing has
  // been saved.
  EXPECT_EQ(Stored()[0].mode, FanControlMode::kDetectType);
  Press(ScanCode::kF6);
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Full Speed"));
}

TEST_F(FanPageTest, ADraggedPointIsUndoneOrAppliedAndSaved) {
  Click(u"Manual");
  const GuiRect start = PointAt(2);
  EXPECT_FALSE(CanApply());
  DragPoint(2, 50, -20);
  EXPECT_TRUE(CanApply());
  // Dragging the point back disables Apply again: the button depends on whether the curve differs,
  // not on whether something was moved.
  DragPoint(2, -50, 20);
  EXPECT_FALSE(CanApply());

  // Clicking the profile that is already chosen drops the pending drag just as Undo does.
  for (const char16_t* goBack : {u"Undo", u"Manual"}) {
    DragPoint(2, 50, -20);
    Click(goBack);
    EXPECT_EQ(PointAt(2), start);
  }

  DragPoint(2, 50, -25);
  SaveScreenPicture("fan page with a dragged point");
  Click(u"Apply");
  EXPECT_FALSE(CanApply());
  Click(u"Exit (ESC)");
  SaveAndReset();
  const FanChannelSettings cpu = Stored()[0];
  EXPECT_EQ(cpu.mode, FanControlMode::kVariantA);
  EXPECT_EQ(FanProfile{cpu.profile}, FanProfile::kManual);
  // 50 of 495 pixels are ten degrees, which takes the point from 50 to 60; 25 of 246 pixels are
  // ten percent.
  EXPECT_EQ(cpu.point2Celsius[0], 60);
  EXPECT_EQ(cpu.point2Percent[0], 55);
}

TEST_F(FanPageTest, AChassisDcFanCanStandStillInTheManualProfile) {
  Press({ScanCode::kUp, ScanCode::kDown, ScanCode::kUp});
  SaveScreenPicture("fan page while choosing a fan");
  Click(u"CHA1 FAN");
  EXPECT_TRUE(DoesNotShow(u"Fan off"));
  ClickNearRightEnd(ids::kTypeSwitch);
  // 153 of 255 is 60 percent, the least duty of a chassis fan of this type.
  EXPECT_EQ(CurrentFanTable(FanCurveType::kChassis).minimumDuty, 153);
  // Outside the manual profile the toggle changes nothing, so there is nothing to apply.
  ClickNearRightEnd(ids::kFanOffToggle);
  EXPECT_FALSE(CanApply());

  Click(u"Manual");
  ClickNearRightEnd(ids::kFanOffToggle);
  SaveScreenPicture("fan page of a DC fan");
  EXPECT_NE(FanSpeedRpm(FanIndex::kChassis, 25), 0u);
  Click(u"Apply");
  EXPECT_EQ(FanSpeedRpm(FanIndex::kChassis, 25), 0u);

  Press(ScanCode::kEscape);
  SaveAndReset();
  EXPECT_EQ(Stored()[1].mode, FanControlMode::kVariantB);
  EXPECT_EQ(Stored()[1].fanStop, 1);
}

TEST_F(FanPageTest, OptimizeAllLowersTheDutyThatAPointCanHave) {
  Click(u"Manual");
  // 100 pixels are more than the point can go down, so it stops at its lowest duty. Repeating the
  // drag after the optimization shows where the new limit is; a larger top means a lower duty.
  DragPoint(1, 0, 100);
  const int lowestBefore = PointAt(1).top;
  Click(u"Optimize All");
  DragPoint(1, 0, 100);
  EXPECT_GT(PointAt(1).top, lowestBefore);
}

using SmallScreenTest = SetupTest;

// Uses the plain setup fixture because FanPageTest would enter the page before the screen mode
// could be changed.
TEST_F(SmallScreenTest, TheEasyPageAndTheFanChartShrinkWithIt) {
  sim::SetScreenModes({{800, 600}});
  EnterStartPage();
  SaveScreenPicture("easy page 800x600");
  for (const ScreenText& text : VisibleTexts()) EXPECT_FALSE(text.clipped) << Narrow(text.text);

  Press(ScanCode::kF6);
  Click(u"Manual");
  SaveScreenPicture("fan page 800x600");
  const SetupItemNode& chart = *gFanPageTree[ids::kChartArea].children[0];
  // The third point is at 50 degrees, the middle of the plot: 495 * 800 / 1024 is 386, and half of
  // it 193.
  EXPECT_NEAR(chart.children[2]->view->GetX(), 495 * 800 / 1024 / 2, 1);
  // Drawing the chart smaller must not alter the curve's degrees.
  EXPECT_THAT(CurrentFanTable(FanCurveType::kCpu).manual.celsius, ElementsAre(0, 30, 50, 70, 75));
}

}  // namespace
}  // namespace zentor
