// The texts that the GUI shows, read from its views: what a user could read, and where.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/geometry.h"

namespace zentor {

class CView;

struct ScreenText {
  std::u16string text;  // without colour escapes
  GuiRect bounds;       // on the screen; only the part that is not clipped
  Argb color = 0;
  bool clipped = false;  // some of it does not fit its view, or is scrolled out of sight
  CView* view = nullptr;

  int CenterX() const { return (bounds.left + bounds.right) / 2; }
  int CenterY() const { return (bounds.top + bounds.bottom) / 2; }
};

// In drawing order. Texts that are hidden, scrolled away or under something opaque are left out.
std::vector<ScreenText> VisibleTexts();
// Those in one view and below it; a null view has none.
std::vector<std::u16string> VisibleTextsIn(const CView* view);

// The topmost text that equals `text`, or else the topmost that contains it.
std::optional<ScreenText> FindText(std::u16string_view text);
inline bool ShowsText(std::u16string_view text) { return FindText(text).has_value(); }

// One line for each, for the message of a failed expectation.
std::string DescribeVisibleTexts();

}  // namespace zentor
