// How much memory a visit takes at most, and whether visits leave any behind.
#include "bench/heap_meter.h"
#include "bench/measure.h"
#include "engine/setup_tables.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "include/form_page_view.h"
#include "include/frontend_services.h"
#include "sim/platform.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

class Memory : public SetupTest {
 protected:
  void ShowEveryPage() {
    for (const ScanCode key : {ScanCode::kF3, ScanCode::kF6, ScanCode::kF8, ScanCode::kF9, ScanCode::kF10}) {
      Press({key, ScanCode::kEscape});
      ASSERT_TRUE(gAdvancedPageTree.IsShown());
    }
    for (PageNumber page = kRootPage + 1; page < gPageList.size(); ++page) {
      if (!gPageList[page]->IsPresent()) continue;
      machine.Call([page] { ShowFormPage(page); });
      Settle();
    }
  }

  void Visit() {
    const auto left = machine.Start([] { EXPECT_EQ(RunGraphicalSetup(), EFI_SUCCESS); });
    WaitForSetup();
    if (!gAdvancedPageTree.IsShown()) Press(ScanCode::kF7);
    Press({ScanCode::kRight, ScanCode::kDown, ScanCode::kF9, ScanCode::kEscape});
    Leave();
    ASSERT_TRUE(*left);
    // The simulator's own records are not the product's.
    sim::GetScreen().blits = std::vector<sim::Area>();
    sim::GetPlatform().statusCodes = std::vector<sim::ReportedCode>();
  }

  void Leave() { Press({ScanCode::kEscape, sim::kEnter}); }
};

TEST_F(Memory, Peak) {
  machine.InstallBoard();
  const size_t before = gHeapMeter.peak = gHeapMeter.inUse;
  EnterSetup();
  ShowEveryPage();
  Report("peak_memory", static_cast<double>(gHeapMeter.peak - before) / (1 << 20));
}

TEST_F(Memory, Growth) {
  EnterSetup();
  Leave();
  Visit();
  const size_t afterSecond = gHeapMeter.inUse;
  for (int visit = 3; visit <= 50 && !HasFailure(); ++visit) Visit();
  Report("memory_growth", static_cast<double>(gHeapMeter.inUse) - static_cast<double>(afterSecond));
}

}  // namespace
}  // namespace zentor
