/*
 * Drives the read-only indicators with values and passes of the main loop, then judges them by the
 * pixels, image ids, angle or text that they show. Each test builds its own control through the
 * shared controls fixture. The bar and the chart are checked by colour at chosen points, so their
 * expected numbers depend on the sizes given here.
 */
#include <set>

#include "gui/controls/busy_spinner.h"
#include "gui/controls/dial_gauge.h"
#include "gui/controls/level_bar.h"
#include "gui/controls/mini_chart.h"
#include "tests/gui/controls/controls_test.h"
#include "tests/gui/controls/sample_styles.h"

namespace zentor {
namespace {

using IndicatorTest = ControlsTest;

TEST_F(IndicatorTest, ALevelBarFillsItsShareAndNoMore) {
  auto* bar = Make<CLevelBar>(Box(0, 0, 102, 10));
  // The box is 102 wide and a full bar 100, so pixels read as percent. A maximum of 0 counts as
  // 100, 50 of 200 gives 25, and 250 of 100 stops at full. The last case would overflow 32 bits if
  // the value were multiplied by the width first.
  const struct {
    uint32_t value;
    uint32_t maximum;
    int pixels;
  } cases[] = {{50, 0, 50}, {50, 200, 25}, {0, 100, 0}, {250, 100, 100}, {0x80000000, 0xFFFFFFFF, 50}};
  for (const auto& [value, maximum, pixels] : cases) {
    Give(bar, GUI_VALUE_I64, value, GuiLevelRange{maximum});
    int filled = 0;
    // Scans far beyond the box, so that paint spilling over its right edge is counted too.
    for (int x = 0; x < 300; ++x) filled += ColorAt(x, 5) == 0xF08040;
    EXPECT_EQ(filled, pixels) << value;
  }
}

TEST_F(IndicatorTest, ASpinnerCyclesItsSequenceAndStopsWhereItIs) {
  auto* spinner = Make<CBusySpinner>(Box(0, 0, 40, 40));
  // The lowest id, the highest and the number of distinct ones together show that none is skipped:
  // 1845 to 1854 makes 10.
  const auto idsSeen = [&] {
    std::set<int> ids;
    for (int pass = 0; pass < 60; ++pass, RunPass()) ids.insert(static_cast<int>(spinner->GetShownImage()));
    return std::tuple(*ids.begin(), *ids.rbegin(), ids.size());
  };
  spinner->SetStyle(SpinnerStyle::kSlow);
  spinner->SetRunning(true);
  EXPECT_EQ(idsSeen(), std::tuple(1845, 1854, 10u));
  spinner->SetStyle(SpinnerStyle::kFast);
  EXPECT_EQ(idsSeen(), std::tuple(1839, 1844, 6u));

  const int last = static_cast<int>(spinner->GetShownImage());
  spinner->SetRunning(false);
  EXPECT_EQ(idsSeen(), std::tuple(last, last, 1u));
}

TEST_F(IndicatorTest, AHistoryIsFilledUpToItsNewestSamplesOnTheRight) {
  constexpr MiniChartSettings kSettings = {.fullScale = 1000};
  auto* chart =
      Add<CMiniChart>({{GUI_PROP_WIDTH, 100}, {GUI_PROP_HEIGHT, 40}, {GUI_PROP_CHART_SETTINGS, &kSettings}});
  // Half of the full scale fills the lower 20 of 40 pixels, so y 18 is empty and y 22 filled. Ten
  // samples cover x 95 but don't reach back to x 85.
  for (int i = 0; i < 10; ++i) chart->AddSample(500);
  Settle();
  const uint32_t background = ColorAt(200, 200);
  EXPECT_EQ(ColorAt(95, 18), background);
  EXPECT_NE(ColorAt(95, 22), background);
  EXPECT_EQ(ColorAt(85, 22), background);
}

TEST_F(IndicatorTest, ADialTurnsByTheLowSixteenBits) {
  auto* dial = Make<CDialGauge>(kDialStyle.Set(GUI_PROP_START_ANGLE, 0).Set(GUI_PROP_END_ANGLE, 270));
  // Bit 16 is dropped and 450 remains, for the text as for the needle.
  Give(dial, GUI_VALUE_I64, 0x10000 + 450);
  EXPECT_EQ(dial->GetNeedleAngle(), 225);
  EXPECT_THAT(TextsOf(dial), ElementsAre(u"450"));
}

}  // namespace
}  // namespace zentor
