// A user who presses and clicks at random must never crash setup, nor lose the keyboard.
#include <random>

#include "engine/post_state.h"
#include "frontend/page_display.h"
#include "gui/application.h"
#include "sim/drive.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Throws 300 random keys, clicks and drags at setup for each seed and checks after each that a
// page is shown and that keys can reach it. Act picks the action from what is on screen, and the
// test body judges the result. Repeated entries weight the draw: Enter is 4 of 35 keys.
const sim::Key kKeys[] = {
    ScanCode::kUp,
    ScanCode::kDown,
    ScanCode::kDown,
    ScanCode::kDown,
    ScanCode::kLeft,
    ScanCode::kRight,
    ScanCode::kRight,
    ScanCode::kHome,
    ScanCode::kEnd,
    ScanCode::kPageUp,
    ScanCode::kPageDown,
    ScanCode::kEscape,
    ScanCode::kEscape,
    ScanCode::kDelete,
    ScanCode::kF1,
    ScanCode::kF2,
    ScanCode::kF3,
    ScanCode::kF4,
    ScanCode::kF5,
    ScanCode::kF6,
    ScanCode::kF7,
    ScanCode::kF8,
    ScanCode::kF9,
    ScanCode::kF10,
    ScanCode::kF12,
    sim::kEnter,
    sim::kEnter,
    sim::kEnter,
    sim::kEnter,
    sim::kTab,
    sim::kBackspace,
    u'+',
    u'-',
    u'9',
    u'o',
};

class RandomInputTest : public SetupTest, public testing::WithParamInterface<int> {
 protected:
  void Act() {
    const auto texts = VisibleTexts();
    if (ShowsText(u"without saving?") || ShowsText(u"Save configuration and")) {
      // Backs out of the questions about leaving or saving, since a random Enter there could end
      // the run early.
      machine.Press(ScanCode::kEscape);
    } else if (Below(3) != 0 || texts.empty()) {
      machine.Press(kKeys[Below(std::size(kKeys))]);
    } else if (Below(6) != 0) {
      // The list is not empty here, as the branch before took that case; Below(0) would divide by
      // zero.
      const ScreenText& text = texts[Below(texts.size())];
      machine.Click(text.CenterX(), text.CenterY());
    } else {
      machine.Drag(Below(1024), Below(768), Below(1024), Below(768));
    }
  }

 private:
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }

  // Seeded from the test's parameter, so each seed stands for its own repeatable stream of
  // numbers.
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
};

TEST_P(RandomInputTest, SetupStaysUsable) {
  sim::AddDrive();
  EnterSetup();
  for (int step = 0; step < 300; ++step) {
    Act();
    if (!gSetupRunning || machine.WasReset()) return;  // in another language, he may find the way out
    ASSERT_TRUE(gShownTree) << "at step " << step;
    // A focused view must lie inside the shown page and be visible itself. Having no focus is
    // accepted only when the page holds nothing that could take it.
    const CView* focused = CGuiApplication::GetInstance().GetFocusedView();
    const bool canTakeKeys = focused ? focused->IsInside(gShownTree->view) && focused->IsShown()
                                     : !CView::FindFirstFocusable(gShownTree->view->GetFirstChild());
    // The picture is taken first because the ASSERT below ends the test.
    if (!canTakeKeys) SaveScreenPicture("random input " + std::to_string(GetParam()));
    ASSERT_TRUE(canTakeKeys) << "at step " << step << (focused ? "" : " nothing has the focus");
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, testing::Values(8, 9));

}  // namespace
}  // namespace zentor
