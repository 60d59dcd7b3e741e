// How long the advanced page takes to answer a key, and how much of the screen it copies.
#include "bench/measure.h"
#include "data/layouts/advanced_page.h"
#include "frontend/pages/advanced_page.h"
#include "sim/clock.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Works on the advanced page with the Tuning tab open. The simulated screen lists the areas copied
// to it, and Strike empties that list just before it queues a key, so that whatever is in it later
// came after the key.
class Drawing : public SetupTest {
 protected:
  Drawing() {
    EnterSetup();
    OpenTab(u"Tuning");
  }

  static std::vector<sim::Area>& Blits() { return sim::GetScreen().blits; }

  void Strike(ScanCode key) {
    Blits().clear();
    sim::QueueKey(key);
  }

  // From the first row down through a screenful, and back.
  static ScanCode FocusKey(int round) { return round / 10 % 2 ? ScanCode::kUp : ScanCode::kDown; }
};

TEST_F(Drawing, FocusMove) {
  Press(ScanCode::kDown);
  Report("focus_move_time", MedianOf(60, [&](int round) {
           // Outside the stopwatch, so that work left over from the round before is not part of
           // the figure.
           Settle();
           Strike(FocusKey(round));
           return MillisecondsOf([&] {
             // An empty queue alone only says that the key was taken; the copy shows that the page
             // has answered it.
             EXPECT_TRUE(machine.RunUntil([] { return !sim::HasQueuedKeys() && !Blits().empty(); }));
           });
         }));
  Report("focus_move_pixels", MedianOf(60, [&](int round) {
           Strike(FocusKey(round));
           machine.RunFor(efi::Milliseconds(200));
           size_t pixels = 0;
           for (const sim::Area& area : Blits()) pixels += area.width * area.height;
           // In percent of the screen. Areas that overlap count each time, so the figure can
           // exceed 100.
           return 100.0 * pixels / sim::GetScreen().pixels.size();
         }));
}

// The slowest frame of a switch; the first one has to paint the whole page.
TEST_F(Drawing, TabSwitch) {
  Report("tab_switch_frame", MedianOf(21, [&](int) {
           Strike(ScanCode::kRight);
           double slowest = 0;
           for (const uint64_t end = sim::Now() + efi::Milliseconds(500); sim::Now() < end;) {
             // The simulated clock ends the loop, but each small step is measured in real time.
             slowest = std::max(slowest, MillisecondsOf([&] { machine.RunFor(1); }));
           }
           EXPECT_FALSE(Blits().empty());
           return slowest;
         }));
}

TEST_F(Drawing, IdlePage) {
  const GuiRect clock = gAdvancedPageTree[layouts::advanced_page::kClock].view->GetBounds();
  const int monitorLeft = gAdvancedPageTree[layouts::advanced_page::kPageHost].view->GetBounds().right;
  OpenTab(u"Boot");
  Blits().clear();
  // Longer than a minute, so that even a clock without seconds has to change once.
  machine.RunFor(efi::Seconds(70));
  EXPECT_FALSE(Blits().empty()) << "the clock has stopped";
  Report("idle_blits", std::count_if(Blits().begin(), Blits().end(), [&](const sim::Area& blit) {
           const GuiRect area = GuiRect::At(blit.x, blit.y, blit.width, blit.height);
           // Leaves out copies that lie within the clock or start at or beyond the page host's
           // right edge. A copy that covers the clock and more still counts.
           return !clock.Contains(area) && area.left < monitorLeft;
         }));
}

}  // namespace
}  // namespace zentor
