// How much memory a visit takes at most, and whether visits leave any behind.
#include "bench/heap_meter.h"
#include "bench/measure.h"
#include "engine/setup_tables.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "gui/main_window.h"
#include "include/form_page_view.h"
#include "sim/platform.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Drives setup by keys and reads the heap meter of the whole process, simulator included.
// EndVisitAndStartNext takes its sample between two visits, when the old window is gone and the
// wait for the next setup has not begun.
class Memory : public SetupTest {
 protected:
  void ShowEveryPage() {
    for (const ScanCode key : {ScanCode::kF3, ScanCode::kF6, ScanCode::kF9, ScanCode::kF10}) {
      Press(key);
      EXPECT_FALSE(gAdvancedPageTree.IsShown()) << static_cast<int>(key);
      Press(ScanCode::kEscape);
      machine.Call(ReturnToAdvancedPage);
    }
    // The root page is left out, and so are pages that are not present.
    for (PageNumber page = kRootPage + 1; page < gPageList.size(); ++page) {
      if (!gPageList[page]->IsPresent()) continue;
      machine.Call([page] { ShowFormPage(page); });
      Settle();
    }
  }

  // With nothing to boot, the machine enters setup again as soon as it is left.
  void EndVisitAndStartNext() {
    // Does not keep the window alive; it turns false when the window is destroyed, which is how
    // the wait below notices the end of the visit.
    const WeakView window = CMainWindow::GetInstance().GetRootView();
    if (!gAdvancedPageTree.IsShown()) Press(ScanCode::kF7);
    for (const auto tab : {u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tool", u"Exit"}) OpenTab(tab);
    Press({ScanCode::kF9, ScanCode::kEscape, ScanCode::kEscape});
    // Only queued, so that RunUntil watches for the window's end from the moment the key is taken.
    sim::QueueKey(sim::kEnter);
    ASSERT_TRUE(machine.RunUntil([&] { return !window; }));
    // The simulator's own records are not the product's.
    sim::GetScreen().blits = std::vector<sim::Area>();
    // A new vector rather than clear(), which would keep the capacity and leave it in the meter's
    // count.
    sim::GetPlatform().statusCodes = std::vector<sim::ReportedCode>();
    // Read before the wait below, or the next visit's memory would be in it.
    inUseBetweenVisits = gHeapMeter.inUse;
    WaitForSetup();
  }

  size_t inUseBetweenVisits = 0;
};

TEST_F(Memory, Peak) {
  machine.InstallBoard();
  // Lowers the peak to the present use, so that what installing the board took for a while does
  // not count.
  const size_t before = gHeapMeter.peak = gHeapMeter.inUse;
  EnterSetup();
  ShowEveryPage();
  Report("peak_memory", static_cast<double>(gHeapMeter.peak - before) / (1 << 20));
}

TEST_F(Memory, Growth) {
  EnterSetup();
  EndVisitAndStartNext();
  EndVisitAndStartNext();
  // What the first two visits allocate once and keep is part of this baseline; only what the 48
  // later ones add shows as growth.
  const size_t afterSecond = inUseBetweenVisits;
  for (int visit = 3; visit <= 50 && !HasFailure(); ++visit) EndVisitAndStartNext();
  // Converted before the subtraction, since a size_t would wrap if the use had gone down.
  Report("memory_growth", static_cast<double>(inUseBetweenVisits) - static_cast<double>(afterSecond));
}

}  // namespace
}  // namespace zentor
