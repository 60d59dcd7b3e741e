#include "textui/popup_window.h"

#include <algorithm>

#include "base/escape_sequences.h"
#include "engine/hooks.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

// What a window that is too wide leaves free of the screen's width.
constexpr int kSideRoom = 10;

// What the corners and the blanks take from a text on a border.
constexpr int kBorderTextMargin = 4;

}  // namespace

PopupWindow::PopupWindow() {
  const UiColors colors = QueryUiColors();
  SetAttributes(colors.popupForeground, colors.popupBackground);
}

PopupWindow::~PopupWindow() { RestoreScreenBuffer(std::move(savedScreen_)); }

Status PopupWindow::SetFocus(bool focus) {
  focused = focus;
  return EFI_SUCCESS;
}

void PopupWindow::UseFooterStyle(std::u16string footer) {
  footerStyle_ = true;
  footer_ = std::move(footer);
}

void PopupWindow::SaveScreen() {
  if (!savedScreen_) savedScreen_ = SaveScreenBuffer();
}

bool PopupWindow::IsClickOutside(const ActionData& action) const {
  const KeyAction meaning = action.Meaning();
  return action.type == ActionType::kMouse &&
         (meaning == KEY_ACTION_LEFT_CLICK || meaning == KEY_ACTION_ENTER) &&
         !bounds.Contains(action.pointer.column, action.pointer.row);
}

void PopupWindow::Centre(int rowsAbove) {
  if (bounds.width > ScreenColumns()) bounds.width = ScreenColumns() - kSideRoom;
  bounds.height = std::min(bounds.height, ScreenRows());
  SetPosition((ScreenColumns() - bounds.width) / 2, std::max((ScreenRows() - bounds.height) / 2, rowsAbove));
}

Status PopupWindow::Draw() {
  if (footerStyle_) {
    DrawWithFooter();
    return EFI_SUCCESS;
  }
  Centre(0);
  DrawWindow(bounds.column, bounds.row, bounds.width, bounds.height, attribute(), true, true);
  if (!title_.empty()) DrawText(title_, bounds.row);
  MarkOwnRowsDirty();
  return EFI_SUCCESS;
}

void PopupWindow::DrawWithFooter() {
  const auto lines = SplitLines(footer_);
  const int above = title_.empty() ? 0 : kTitleBoxRows;
  const int below = lines.empty() ? 0 : static_cast<int>(lines.size()) + 1;
  Centre(above);
  const int top = bounds.row - above;
  const int height = above + bounds.height + below;
  DrawWindow(bounds.column, top, bounds.width, height, attribute(), true, false);
  if (above != 0) {
    DrawSeparator(bounds.column, bounds.row, bounds.width);
    DrawText(title_, bounds.row - 1);
  }
  int row = bounds.row + bounds.height;
  if (below != 0) DrawSeparator(bounds.column, row - 1, bounds.width);
  for (const std::u16string_view line : lines)
    DrawText(Ellipsize(line, bounds.width - kBorderTextMargin), row++);
  MarkRowsDirty(top, top + height - 1);
}

void PopupWindow::DrawText(std::u16string text, int row) const {
  const ControlType type = record.type;
  if (type == ControlType::kOneOf || type == ControlType::kString || type == ControlType::kGoto) {
    text = StripEscapeSequences(text);
  }
  if (type == ControlType::kString || type == ControlType::kPassword) {
    const int lines = (static_cast<int>(text.size()) + bounds.width - 1) / std::max(bounds.width, 1);
    return DrawMultiLineString(bounds.column + 2, row, bounds.width - 3, lines, text, kKeepAttribute);
  }
  const std::u16string line = u" " + Ellipsize(text, bounds.width - kBorderTextMargin) + u" ";
  DrawStringAligned(0, ScreenColumns(), row, Justification::kCentre, line, kKeepAttribute);
}

}  // namespace zentor
