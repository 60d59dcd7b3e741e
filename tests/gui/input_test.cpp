/*
 * Feeds pointer reports and keys to the application and checks which controls hear of them, and in
 * which order. Spies write each call to one shared log, and TakeLog empties it, so every
 * expectation covers just the steps since the previous one. The layout is a page that can't take
 * the focus, with three children a, b and c that can. The last two tests go below that, to the
 * keyboard queue and to nested runs of the main loop.
 */
#include "efi/handles.h"
#include "gui/image_cache.h"
#include "gui/image_element.h"
#include "gui/screen_manager.h"
#include "gui/timer_manager.h"
#include "include/protocols/extended_key.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

using efi::ScanCode;
using testing::ElementsAre;

std::vector<std::string> gLog;
std::vector<std::string> TakeLog() { return std::exchange(gLog, {}); }

class Spy : public CControl {
 public:
  using CControl::CControl;

  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerUpOutside(const PointerEvent&) override { Note("outside"); }
  void OnClick(const PointerEvent& event) override {
    // Fires before noting, so that a callback which removes the page has run by the time the note
    // is written. The spy has to stay alive until this method returns.
    FireEvent(CTRL_EVENT_ACTIVATE);
    Note("click " + std::to_string(event.x));
  }
  void OnFocusIn() override { Note("in"); }
  void OnFocusOut() override { Note("out"); }
  void OnNotify(Notification code) override { notifications.push_back(code); }
  bool OnKeyAction(KeyAction action) override {
    // The base class comes first, and only what it leaves is logged. Returning false lets the key
    // travel on.
    if (CControl::OnKeyAction(action)) return true;
    Note("key");
    return takesKeys;
  }

  std::string name;
  bool takesKeys = false;
  std::vector<Notification> notifications;

 private:
  void Note(const std::string& what) { gLog.push_back(name + " " + what); }
};

class InputTest : public GuiTest {
 protected:
  Spy* AddSpy(const std::string& name, int x, CView* parent, bool focusable = true) {
    Spy* spy = Add<Spy>(
        {{GUI_PROP_X, x}, {GUI_PROP_WIDTH, 200}, {GUI_PROP_HEIGHT, 200}, {GUI_PROP_FOCUSABLE, focusable}},
        parent);
    spy->name = name;
    return spy;
  }

  static CView* Find(FocusQuery query) { return App().GetFocusChain().Find(query); }
  static bool PointerIs(ImageId image) {
    // Compares bitmap pointers, which works because the cache returns the same object for an id it
    // already holds.
    return CScreenManager::GetInstance().pointerView->GetImage() ==
           CImageCache::GetInstance().Get({.id = image});
  }

  // The page comes first as the parent of the others, and the order of a, b and c is their order
  // in the focus chain.
  Spy* page = AddSpy("page", 0, Root(), false);
  Spy* a = AddSpy("a", 0, page->GetView());
  Spy* b = AddSpy("b", 300, page->GetView());
  Spy* c = AddSpy("c", 600, page->GetView());
};

TEST_F(InputTest, AClickIsAReleaseNearThePressWithNoMoveBetween) {
  App().SetFocus(b->GetView());
  // Drops the line that focusing b has just written.
  TakeLog();
  Report({.x = 100, .y = 100, .left = true});
  // The move reports no button and so is the release. It is 21 pixels from the press, too far for
  // a click, though a still gets its release and the focused b learns of one outside.
  MoveTo(121, 100);
  EXPECT_THAT(TakeLog(), ElementsAre("b outside", "a up"));

  Report({.x = 100, .y = 100, .left = true});
  // One pixel of movement with the button held rules out the click, even though the release is
  // back at the starting point.
  Report({.x = 101, .y = 100, .left = true});
  MoveTo(100, 100);
  EXPECT_THAT(TakeLog(), ElementsAre("b outside", "a up"));

  Report({.x = 100, .y = 100, .left = true});
  // 15 and 8 pixels away still counts. The focus moves from b to a before the click is delivered.
  MoveTo(115, 92);
  EXPECT_THAT(TakeLog(), ElementsAre("b outside", "a up", "b out", "a in", "a click 115"));
}

TEST_F(InputTest, AClickDoesNotBringTheFocusWhenNoViewHasIt) {
  Click(310, 10);
  // The position is relative to the control: 310 less b's 300. No line tells of a focus coming in.
  EXPECT_THAT(TakeLog(), ElementsAre("b up", "b click 10"));
}

TEST_F(InputTest, EveryPressEndsWithARelease) {
  Report({.x = 10, .y = 10, .left = true});
  // Dropping the listeners during a press must still leave a with its release, but without a
  // click.
  App().ResetPointerListeners();
  MoveTo(10, 10);
  EXPECT_THAT(TakeLog(), ElementsAre("a up"));

  Report({.x = 10, .y = 10, .left = true});
  // The left button is missing from this report, which ends its press although another button is
  // now down.
  Report({.x = 90, .y = 10, .third = true});
  EXPECT_THAT(TakeLog(), ElementsAre("a up"));
}

TEST_F(InputTest, ThePointerIsAHandOverWhatCanBeUsedAlsoAfterARightClick) {
  Bind(a);
  // The second round repeats the checks after a right click, which must not freeze the pointer's
  // picture or position.
  for (int round = 0; round < 2; ++round) {
    MoveTo(100, 100);
    EXPECT_TRUE(PointerIs(POINTER_IMAGE_HAND));
    MoveTo(400, 100);
    EXPECT_TRUE(PointerIs(POINTER_IMAGE_ARROW));
    Report({.x = 400, .y = 100, .right = true});
    MoveTo(400, 100);
  }
  EXPECT_EQ(CScreenManager::GetInstance().pointerView->GetScreenX(), 400);

  MoveTo(100, 100);
  // The view goes away under the pointer, and the next move must not rely on it.
  a->GetView()->RemoveFromParent();
  MoveTo(101, 100);
  EXPECT_TRUE(PointerIs(POINTER_IMAGE_ARROW));
}

TEST_F(InputTest, AClickMayRemoveThePageThatItLandsOn) {
  a->SetOwnerCallback([&](ControlEvent&) { page->GetView()->RemoveFromParent(); });
  Click(10, 10);
  EXPECT_THAT(TakeLog(), ElementsAre("a up", "a click 10"));
  EXPECT_FALSE(Root()->GetFirstChild());
}

TEST_F(InputTest, TheChainSkipsDisabledViewsButLeavesThemTheFocus) {
  App().SetFocusEnabled(b->GetView(), false);
  App().FocusFirst();
  // From a the search passes over the disabled b. There is nothing before a, as the chain doesn't
  // wrap.
  EXPECT_EQ(Find(FocusQuery::kNext), c->GetView());
  EXPECT_EQ(Find(FocusQuery::kPrevious), nullptr);
  App().SetFocus(b->GetView());
  App().SetFocus(a->GetView());
  App().SetFocusEnabled(a->GetView(), false);
  // The first line is from FocusFirst. Focusing the disabled b takes the focus from a without
  // telling b, and a then gets it back. Disabling a while it is focused adds no line.
  EXPECT_THAT(TakeLog(), ElementsAre("a in", "a out", "a in"));
  // Only now does the disabled a lose the focus, to c as the one enabled view left; resetting the
  // chains then takes it from c.
  App().EnsureFocus();
  App().ResetFocusChains();
  EXPECT_THAT(TakeLog(), ElementsAre("a out", "c in", "c out"));
}

TEST_F(InputTest, RunsOfTheChainAreInsertedReorderedAndRemoved) {
  CFocusChain& chain = App().GetFocusChain();
  const auto order = [&] {
    std::string names;
    for (CView* view = Find(FocusQuery::kFirst); view; view = Find(FocusQuery::kNext)) {
      // The search for the next view starts at the focus, so the loop has to move the focus along.
      chain.SetFocus(view);
      names += static_cast<Spy*>(view->GetControl())->name;
    }
    return names;
  };
  // Created unfocusable, so they are not in the chain until the run is inserted.
  const std::vector run = {AddSpy("d", 0, Root(), false)->GetView(),
                           AddSpy("e", 0, Root(), false)->GetView()};
  chain.InsertAfter(a->GetView(), run);
  // Swaps b and c within the places they hold: a d e b c becomes a d e c b.
  chain.ReorderRun(std::vector{c->GetView(), b->GetView()});
  EXPECT_EQ(order(), "adecb");
  chain.RemoveRun(run);
  EXPECT_EQ(order(), "acb");
}

TEST_F(InputTest, KeysGoToTheFocusThenUpAndDirectionsBecomeCommands) {
  // Without a focus, keys go to this view.
  CScreenManager::GetInstance().defaultKeyView = page->GetView();
  Press(u'x');
  EXPECT_THAT(TakeLog(), ElementsAre("page key"));

  App().FocusFirst();
  Press(sim::kEnter);
  // Lets a key reach b although a has the focus. As b takes keys, nothing is logged after it.
  a->GetView()->SetKeyToNeighbour(true);
  b->takesKeys = true;
  Press(sim::Key(u'X', efi::kLeftShift));
  EXPECT_THAT(TakeLog(), ElementsAre("a in", "a key", "page key", "b key"));

  Report({.scrollUp = true});
  Press(sim::kTab);
  Press(ScanCode::kDown);
  // The wheel counts as the up key here, and all three reach the page as notifications.
  EXPECT_THAT(page->notifications, ElementsAre(NOTIFY_KEY_UP, NOTIFY_KEY_TAB, NOTIFY_KEY_DOWN));
}

// A held key's repeats are dropped; a different key behind them is the next to count, and so is each of a
// double letter.
TEST_F(InputTest, WithTheExtendedKeyProtocolQueuedRepeatsAreDropped) {
  static constexpr KeyActionRecord kDown = {.scanCode = static_cast<uint16_t>(ScanCode::kDown)};
  static constexpr KeyActionRecord kWaiting[] = {
      kDown, kDown, kDown, {.character = u'2'}, {.character = u'2'}};
  // Static, as are the records, because the protocol function can't capture. The index only moves
  // forward, so the queue is served once.
  static size_t read = 0;
  static ExtendedKeyProtocol keys = {.ReadKey = [](ExtendedKeyProtocol*, KeyActionRecord* key) EFIAPI {
    if (read == std::size(kWaiting)) return EFI_NOT_READY;
    *key = kWaiting[read++];
    return EFI_SUCCESS;
  }};
  ASSERT_EQ(efi::Install(gST->consoleInHandle, keys), EFI_SUCCESS);
  // Returns the first Down and discards the two behind it. The 2 that ends the run has been read
  // by then and must be kept for the next poll.
  EXPECT_TRUE(App().PollKeyboard());
  EXPECT_TRUE(App().keyRecord.Is(ScanCode::kDown));
  for (int letter = 0; letter < 2; ++letter) {
    EXPECT_TRUE(App().PollKeyboard());
    EXPECT_EQ(App().keyRecord.character, u'2');
  }
  EXPECT_FALSE(App().PollKeyboard());
}

TEST_F(InputTest, OneModalQuitEndsNestedDialogsAndTheMainLoopGoesOn) {
  int tick = 0;
  const GuiTimer timer = CTimerManager::GetInstance().AddCallbackTimer(
      [&] {
        // A copy of its own, since nested calls advance the shared counter before the outer ones
        // write their line.
        const int own = ++tick;
        if (own <= 2) App().RunModal();
        // Calls 1 and 2 are each waiting in a modal run at this point. One flag ends both, so the
        // log unwinds as 3, 2, 1, and calls 4 and 5 then come from the main loop.
        if (own == 3) App().modalQuit = true;
        if (own == 5) App().quit = true;
        gLog.push_back(std::to_string(own));
      },
      1);
  App().Run();
  EXPECT_THAT(TakeLog(), ElementsAre("3", "2", "1", "4", "5"));
}

}  // namespace
}  // namespace zentor
