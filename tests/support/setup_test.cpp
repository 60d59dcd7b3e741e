/*
 * Plays a user who goes by what the setup screen shows. Texts are found through the visible views,
 * while focus, tabs and prompts are looked up in the item tree, and actions go through the
 * machine. Open and Choose build on Activate, which builds on FocusRow. A failed ASSERT leaves
 * only the function it stands in, so callers go on and some check again before they act.
 */
#include "tests/support/setup_test.h"

#include <algorithm>

#include "base/text.h"
#include "engine/post_state.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/page_display.h"
#include "frontend/pages/easy_page.h"
#include "gui/application.h"
#include "gui/containers/page_container.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Bounds the search for a row, so it ends even if the focus goes round in circles.
constexpr int kMostSteps = 120;
constexpr uint64_t kAnimationTime = efi::Milliseconds(450);

// Null when nothing has the focus, or when the focused view has no control or the control no
// context.
SetupItemNode* FocusedNode() {
  const CView* view = CGuiApplication::GetInstance().GetFocusedView();
  const SetupItemData* item = view && view->GetControl() ? view->GetControl()->GetCallbackContext() : nullptr;
  return item ? item->node : nullptr;
}

bool FocusedRowIs(std::u16string_view prompt) {
  const SetupItemNode* node = FocusedNode();
  if (!node || !node->parent) return false;
  // The focus is on one part of a row and the prompt may be another, so all parts of the row are
  // searched for it.
  return std::any_of(node->parent->children.begin(), node->parent->children.end(), [&](const auto& part) {
    return part->item.kind == ItemKind::kControlPrompt && Trim(part->item.shownValue.Text()) == prompt;
  });
}

bool IsSelectedTab(std::u16string_view title) {
  bool selected = false;
  if (!gShownTree) return false;
  ForEachNode(*gShownTree, [&](const SetupItemNode& node) {
    if (node.view && node.view->GetSelected() && node.item.shownValue.Text() == title) selected = true;
  });
  return selected;
}

}  // namespace

testing::AssertionResult Shows(std::u16string_view text) {
  if (ShowsText(text)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << '"' << Narrow(text) << "\" is not among:" << DescribeVisibleTexts();
}

testing::AssertionResult DoesNotShow(std::u16string_view text) {
  if (!ShowsText(text)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << '"' << Narrow(text) << "\" is among:" << DescribeVisibleTexts();
}

void SetupUser::EnterSetup() {
  EnterStartPage();
  if (gEasyPageTree.IsShown()) Press(ScanCode::kF7);
}

void SetupUser::EnterStartMenu() {
  EnterSetup();
  machine_.Call(OnExitHotKey);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Press(sim::kEnter);
  ASSERT_TRUE(Shows(u"Start"));
}

void SetupUser::EnterStartPage() {
  machine_.PowerOn();
  machine_.Press(ScanCode::kDelete);
  WaitForSetup();
}

void SetupUser::WaitForSetup() {
  ASSERT_TRUE(machine_.RunUntil([] { return gPostStatus == PostStatus::kGraphicalSetup && gShownTree; }));
  machine_.RunFor(kAnimationTime);
}

// Waits for a transition to end, but no longer than 450 ms, so an endless one cannot hold up the
// test.
void SetupUser::Settle() {
  (void)machine_.RunUntil([] { return gTransitionIdle; }, kAnimationTime);
  machine_.RunFor(efi::Milliseconds(30));
}

void SetupUser::Press(sim::Key key) {
  machine_.Press(key);
  Settle();
}

void SetupUser::Press(std::initializer_list<sim::Key> keys) {
  for (const sim::Key key : keys) Press(key);
}

void SetupUser::Hover(std::u16string_view text) {
  ASSERT_TRUE(Shows(text));
  const ScreenText found = *FindText(text);
  machine_.MoveTo(found.CenterX(), found.CenterY());
}

void SetupUser::Click(std::u16string_view text) {
  // Leaves here if the text is not shown, so the optional below is not empty.
  ASSERT_TRUE(Shows(text));
  const ScreenText found = *FindText(text);
  machine_.Click(found.CenterX(), found.CenterY());
  Settle();
}

void SetupUser::OpenTab(std::u16string_view title) {
  // Twelve steps at most; the check after the loop reports a tab that was not reached.
  for (int step = 0; step < 12 && !IsSelectedTab(title); ++step) machine_.Press(ScanCode::kRight);
  Settle();
  ASSERT_TRUE(IsSelectedTab(title)) << Narrow(title) << DescribeVisibleTexts();
}

void SetupUser::FocusRow(std::u16string_view prompt) {
  // The search only goes down, so it has to start at the top to find rows above the focus.
  if (!FocusedRowIs(prompt)) Press(ScanCode::kHome);
  for (int step = 0; step < kMostSteps && !FocusedRowIs(prompt); ++step) {
    const SetupItemNode* before = FocusedNode();
    Press(ScanCode::kDown);
    // A focus that stays put has nowhere further to go, so more steps would be wasted.
    if (FocusedNode() == before) break;
  }
  ASSERT_TRUE(FocusedRowIs(prompt)) << Narrow(prompt) << " takes no focus:" << DescribeVisibleTexts();
}

void SetupUser::Activate(std::u16string_view prompt) {
  FocusRow(prompt);
  // Asked again because a failed FocusRow still returns here, and Enter would then act on the
  // wrong row.
  if (FocusedRowIs(prompt)) Press(sim::kEnter);
}

void SetupUser::Open(std::initializer_list<std::u16string_view> path) {
  // The path needs at least the tab; the rest are rows, activated in turn.
  OpenTab(*path.begin());
  for (const std::u16string_view prompt : std::span(path).subspan(1)) Activate(prompt);
}

void SetupUser::Choose(std::u16string_view prompt, std::u16string_view option) {
  Activate(prompt);
  const auto* list =
      FocusedRowIs(prompt) ? FocusedNode()->Widget()->GetValueRecord<GuiOptionList>() : nullptr;
  ASSERT_TRUE(list) << Narrow(prompt) << " has no options";
  const auto found = std::find(list->options.begin(), list->options.end(), option);
  ASSERT_NE(found, list->options.end()) << Narrow(option) << DescribeVisibleTexts();
  // Counted from the first option, where Home goes: the third has index 2 and takes two steps
  // down.
  const auto steps = found - list->options.begin();
  machine_.Press(ScanCode::kHome);
  for (int step = 0; step < steps; ++step) machine_.Press(ScanCode::kDown);
  Press(sim::kEnter);
}

void SetupUser::Enter(std::u16string_view prompt, std::u16string_view text) {
  FocusRow(prompt);
  // One backspace for each character shown, so "150" takes three.
  for (size_t count = ValueOf(prompt).size(); count > 0; --count) machine_.Press(sim::kBackspace);
  Type(text);
  Press(sim::kEnter);
}

void SetupUser::SaveAndReset() {
  Press(ScanCode::kF10);
  Click(u"Ok");
  ASSERT_TRUE(machine_.RunUntil([this] { return machine_.WasReset(); })) << DescribeVisibleTexts();
}

std::vector<std::u16string> SetupUser::FocusedTexts() {
  const SetupItemNode* node = FocusedNode();
  // Goes from a part up to its row, so that the prompt is listed along with the value.
  if (node && node->parent && node->parent->item.kind == ItemKind::kControlRow) node = node->parent;
  return VisibleTextsIn(node ? node->view.get() : nullptr);
}

std::u16string SetupUser::ValueOf(std::u16string_view prompt) {
  std::u16string value;
  if (!gShownTree) return value;
  ForEachNode(*gShownTree, [&](const SetupItemNode& node) {
    const bool isPrompt =
        node.item.kind == ItemKind::kControlPrompt && Trim(node.item.shownValue.Text()) == prompt;
    if (!isPrompt || !node.view || !node.view->IsShown()) return;
    // The value is taken from the last part of the row. When the prompt is the only part, the
    // result stays empty instead of repeating the prompt.
    const SetupItemNode& part = *node.parent->children.back();
    if (part.widgetType == GUI_TYPE_ON_OFF_SWITCH && !part.item.shownValue.IsText()) {
      // A switch is told by its number and not by texts on the screen: 0 is Off, anything else On.
      value = part.item.shownValue.Number() ? u"On" : u"Off";
    } else if (const auto texts = VisibleTextsIn(part.view); &part != &node && !texts.empty()) {
      value = texts.front();
    }
  });
  return value;
}

}  // namespace zentor
