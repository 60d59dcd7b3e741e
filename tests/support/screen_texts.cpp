/*
 * Walks the view tree from the root and lists the texts that a user could read. Collect goes down
 * in drawing order and narrows the clip on the way; AddText keeps what is left of a text after
 * clipping, unless something drawn later hides it. The lookups walk the tree afresh on each call.
 */
#include "tests/support/screen_texts.h"

#include "base/escape_sequences.h"
#include "base/format.h"
#include "gui/screen_manager.h"
#include "gui/text_element.h"

namespace zentor {
namespace {

// A line's box is a little higher than its glyphs.
constexpr int kLineSlack = 4;

bool IsCovered(const CView* view, const GuiRect& area) {
  // Siblings after a view are drawn over it, and those after an ancestor over all that is in it,
  // so the search climbs to the root. One view has to cover the whole area; two halves do not
  // count.
  for (; view; view = view->GetParent()) {
    for (const CView* later = view->GetNextSibling(); later; later = later->GetNextSibling()) {
      if (later->CoversOpaquely(area)) return true;
    }
  }
  return false;
}

void AddText(CView* view, const CTextElement& element, const GuiRect& clip, std::vector<ScreenText>& texts) {
  const GuiRect whole = element.GetTextBounds().Moved(view->GetScreenX(), view->GetScreenY());
  const GuiRect shown = whole.Intersection(view->GetBounds()).Intersection(clip);
  if (shown.IsEmpty() || IsCovered(view, shown)) return;
  // A text 20 high with 16 in sight counts as whole, with 15 as clipped. The width has no such
  // slack.
  texts.push_back({.text = StripEscapeSequences(element.GetText()),
                   .bounds = shown,
                   .color = view->GetForegroundColor(),
                   .clipped = shown.Width() < whole.Width() || shown.Height() + kLineSlack < whole.Height(),
                   .view = view});
}

// The clip is passed by value, so narrowing it for the children does not affect the view's
// siblings.
void Collect(CView* view, GuiRect clip, std::vector<ScreenText>& texts) {
  if (!view->GetVisible() || view->GetAlpha() == 0 || !view->IsOnScreen()) return;
  if (const CTextElement* element = view->GetHandler() ? view->GetHandler()->AsTextElement() : nullptr)
    AddText(view, *element, clip, texts);
  if (view->GetClipChildren()) clip = clip.Intersection(view->GetBounds());
  for (CView* child : view->GetChildren()) Collect(child, clip, texts);
}

}  // namespace

std::vector<ScreenText> VisibleTexts() {
  std::vector<ScreenText> texts;
  if (CView* root = CScreenManager::GetInstance().GetRootView()) Collect(root, root->GetBounds(), texts);
  return texts;
}

std::vector<std::u16string> VisibleTextsIn(const CView* view) {
  std::vector<std::u16string> texts;
  for (const ScreenText& text : VisibleTexts()) {
    if (text.view->IsInside(view)) texts.push_back(text.text);
  }
  return texts;
}

std::optional<ScreenText> FindText(std::u16string_view text) {
  // Later matches replace earlier ones, as they are drawn on top. An equal text wins even over a
  // later one that only contains it: "Save" over "Save as".
  std::optional<ScreenText> equal;
  std::optional<ScreenText> containing;
  for (const ScreenText& shown : VisibleTexts()) {
    if (shown.text == text) equal = shown;
    if (shown.text.find(text) != shown.text.npos) containing = shown;
  }
  return equal ? equal : containing;
}

std::string DescribeVisibleTexts() {
  std::string lines;
  for (const ScreenText& text : VisibleTexts()) {
    lines += Format("\n  (%d, %d) %s%s", text.bounds.left, text.bounds.top, text.text,
                    text.clipped ? " [clipped]" : "");
  }
  return lines;
}

}  // namespace zentor
