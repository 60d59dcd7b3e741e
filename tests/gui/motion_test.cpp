/*
 * Drives animations, timers and drags on simulated time and checks the positions, counts and idle
 * state that result. sim::Wait moves the clock, and the tests then call FireIfRequested,
 * RunPeriodicTimers or PollPointer to have the elapsed time acted on. The fixture's animation
 * notes its progress in steps, which Tick hands over and empties.
 */
#include "efi/event.h"
#include "gui/timer_manager.h"
#include "sim/clock.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

class MotionTest : public GuiTest {
 protected:
  // With 400 ms in total, a default tick of 100 ms moves the progress by 0.25.
  MotionTest() {
    animation.duration = 400;
    animation.onStep = [this](double progress) { steps.push_back(progress); };
    animation.onEnd = [this] { ++ends; };
  }

  std::vector<double> Tick(int times, int milliseconds = 100) {
    for (int i = 0; i < times; ++i) {
      sim::Wait(efi::Milliseconds(milliseconds));
      App().FireIfRequested(GUI_EVENT_ANIMATE);
    }
    return std::exchange(steps, {});
  }

  CWidget* AddWidget() {
    auto* widget = Add({{GUI_PROP_WIDTH, 700}, {GUI_PROP_HEIGHT, 700}});
    Settle();
    return widget;
  }

  // Readings exactly 10 ms apart, the last of them the release.
  static void Swipe(int x, int y, int stepX, int stepY, int moves) {
    struct Source : PointerSource {
      std::optional<PointerState> GetState() override { return state; }
      PointerState state;
    } source;
    // The source is a local object, so the usual one must be back before this function returns.
    PointerSource* const usual = std::exchange(App().pointerSource, &source);
    for (int i = 0; i <= moves + 1; ++i) {
      sim::Wait(efi::Milliseconds(10));
      // Reading 0 presses at the start, readings 1 to moves travel, and the last one releases
      // where the pointer already is: 5 moves make 7 readings.
      source.state = {
          .x = x + stepX * std::min(i, moves), .y = y + stepY * std::min(i, moves), .left = i <= moves};
      App().PollPointer();
    }
    App().pointerSource = usual;
  }

  CAnimation animation;
  std::vector<double> steps;
  int ends = 0;
};

TEST_F(MotionTest, AnAnimationRunsOnceAndThenLetsTheLoopRest) {
  animation.Start();
  EXPECT_THAT(Tick(6), ElementsAre(0.25, 0.5, 0.75, 1));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(App().IsRequested(GUI_EVENT_ANIMATE));

  animation.reverse = true;
  animation.Start();
  EXPECT_THAT(Tick(6), ElementsAre(0.75, 0.5, 0.25, 0));
}

TEST_F(MotionTest, PingPongTurnsRoundAndAPauseDoesNotCount) {
  animation.pingPong = true;
  animation.Start();
  // Steps of 200 ms reach 1 after 400 ms and are half way back after 600. Both turns, at 1 and
  // later at 0, count as an end.
  EXPECT_THAT(Tick(3, 200), ElementsAre(0.5, 1, 0.5));
  animation.Stop();
  EXPECT_THAT(Tick(20), ElementsAre());
  animation.Resume();
  EXPECT_THAT(Tick(3), ElementsAre(0.25, 0, 0.25));
  EXPECT_EQ(ends, 2);
}

TEST_F(MotionTest, ARestartedAnimationLeavesNothingBehindWhenItDies) {
  animation.Start();
  auto other = std::make_unique<CAnimation>();
  other->duration = 400;
  other->Start();
  animation.Stop();
  // Starting it again while it runs must not leave an entry behind that outlives the object.
  other->Start();
  other.reset();
  Tick(1);
  EXPECT_FALSE(CAnimationManager::GetInstance().IsAnyRunning());
}

TEST_F(MotionTest, TimersCatchUpAndKeepTheirPhase) {
  int everyTick = 0;
  int everyThird = 0;
  const GuiTimer fast = CTimerManager::GetInstance().AddCallbackTimer([&] { ++everyTick; }, 1);
  GuiTimer slow = CTimerManager::GetInstance().AddCallbackTimer([&] { ++everyThird; }, 3);
  const auto after = [&](int milliseconds) {
    sim::Wait(efi::Milliseconds(milliseconds));
    App().RunPeriodicTimers();
    return std::pair(everyTick, everyThird);
  };
  // 350 ms hold three periods of 100 ms, and the 50 left over are kept: another 50 complete the
  // fourth.
  EXPECT_EQ(after(350), std::pair(3, 1));
  EXPECT_EQ(after(50), std::pair(4, 1));
  slow.Stop();
  EXPECT_EQ(after(500), std::pair(9, 1));
}

TEST_F(MotionTest, ATickThatRunsALoopOfItsOwnIsNotRepeated) {
  static int ticks = 0;
  // As a dialog would, opened by the first tick.
  ASSERT_EQ(App().AddPeriodicTimer(100,
                                   [] {
                                     // If the running tick were repeated by this inner call, the
                                     // count would be 2 after the first round, not 1.
                                     if (++ticks == 1) App().RunPeriodicTimers();
                                   }),
            EFI_SUCCESS);
  for (const int expected : {1, 2, 3}) {
    sim::Wait(efi::Milliseconds(100));
    App().RunPeriodicTimers();
    EXPECT_EQ(ticks, expected);
  }
}

TEST_F(MotionTest, AFlingCoastsToRest) {
  CWidget* widget = AddWidget();
  widget->useDragScroller = true;
  widget->dragScroller.mover.axisMode = DragAxis::kY;
  // 28 pixels per 10 ms are 2800 per second. The expected distances fit a steady braking of 1400
  // per second squared: 2100 in the first second, 700 in the next, then rest. The vertical axis
  // mode drops the sideways 3.
  Swipe(100, 600, 3, -28, 5);
  const CView* view = widget->GetView();
  EXPECT_EQ(view->GetY(), -140);
  Tick(1, 1000);
  EXPECT_EQ(view->GetY(), -140 - 2100);
  Tick(1, 1000);
  EXPECT_EQ(view->GetBounds(), GuiRect::At(0, -140 - 2800, 700, 700));
  EXPECT_FALSE(CAnimationManager::GetInstance().IsAnyRunning());
}

TEST_F(MotionTest, AFlingNeedsSpeedAndHeedsRangeAndGrid) {
  struct Case {
    int step, moves, snap;
    std::optional<int> max;
    int rest;
  };
  CWidget* widget = AddWidget();
  widget->useDragScroller = true;
  for (const Case& test : {Case{20, 4, 0, {}, 80},
                           {2, 5, 0, {}, 10},
                           {3, 5, 0, {}, 15 + 32},
                           {3, 5, 100, {}, 0},
                           {3, 6, 100, {}, 100},
                           {3, 5, 0, 20, 20}}) {
    widget->GetView()->SetX(0);
    widget->dragScroller.snapStepX = test.snap;
    widget->dragScroller.mover.rangeX.max = test.max;
    Swipe(100, 100, test.step, 0, test.moves);
    Tick(1, 500);
    EXPECT_EQ(widget->GetView()->GetX(), test.rest) << test.moves << " moves of " << test.step;
  }
}

TEST_F(MotionTest, MoverAndResizerStayInTheirRangesAndLetGo) {
  CWidget* widget = AddWidget();
  widget->useDragMover = true;
  widget->dragMover.rangeY.min = -1;
  Drag(100, 100, 140, 50);
  MoveTo(300, 300);
  EXPECT_EQ(widget->GetView()->GetBounds(), GuiRect::At(40, -1, 700, 700));

  widget->useDragMover = false;
  widget->useDragResizer = true;
  widget->dragResizer.heightRange.min = 650;
  // The width becomes 700 + 20; the height would be 700 - 200 = 500 and is held at 650.
  Drag(400, 400, 420, 200);
  MoveTo(300, 300);
  EXPECT_EQ(widget->GetView()->GetBounds(), GuiRect::At(40, -1, 720, 650));
}

}  // namespace
}  // namespace zentor
