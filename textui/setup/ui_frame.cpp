#include "textui/setup/ui_frame.h"

#include <algorithm>
#include <numeric>

#include "engine/ifr/conditions.h"
#include "engine/key_map.h"
#include "textui/text_drawing.h"

namespace zentor {
namespace {

// The scroll bar's column, and a blank one before it.
constexpr int kScrollBarColumns = 2;

bool IsGuiHotKey(const KeyActionRecord& key) {
  return std::any_of(kGuiHotKeyTable.begin(), kGuiHotKeyTable.end(), [&key](const GuiHotKey& row) {
    return key.Is(row.scanCode) && key.character == 0 && MatchShiftState(key.shiftState, 0);
  });
}

}  // namespace

UiControl* UiFrame::AddControl(std::unique_ptr<UiControl> control, const ControlRecord& record) {
  if (!control || Failed(control->Initialize(record))) return nullptr;
  const CellRect& area = descriptor_.bounds;
  const int margins =
      descriptor_.type == FrameType::kMenuBar ? 0 : gScreenLayout.controlMargin + kScrollBarColumns;
  control->frameType = descriptor_.type;
  control->SetAttributes(0, descriptor_.background);
  control->SetDimensions(area.width - margins, 1);
  control->SetPosition(area.column + gScreenLayout.controlMargin, area.row + count());
  controls_.push_back(std::move(control));
  rows_.push_back(1);
  if (!focus_) FocusFrameControl(count() - 1);
  return controls_.back().get();
}

int UiFrame::RowsBefore(int index) const { return std::accumulate(rows_.begin(), rows_.begin() + index, 0); }

void UiFrame::MeasureControls() {
  for (int i = 0; i < count(); ++i) {
    UiControl& control = *controls_[i];
    rows_[i] = control.IsVisible() ? std::clamp(control.GetControlHeight(descriptor_), 1, usableRows()) : 0;
    control.SetDimensions(control.bounds.width, std::max(rows_[i], 1));
  }
  ShowWindowFrom(RowsBefore(count()) <= usableRows() ? 0 : first_, kDown);
}

// The farthest control from `from` that still fits in the frame together with it.
int UiFrame::ComputeFrameWindow(int from, Direction direction) const {
  int farthest = from;
  for (int i = from, used = 0; i >= 0 && i < count(); i += direction) {
    used += rows_[i];
    if (used > usableRows()) break;
    farthest = i;
  }
  return farthest;
}

// Fills the frame from `index` on, and from the other side where the list ends too soon.
void UiFrame::ShowWindowFrom(int index, Direction direction) {
  const int farthest = ComputeFrameWindow(index, direction);
  const bool listEnds = farthest == (direction == kUp ? 0 : count() - 1);
  if (listEnds) index = ComputeFrameWindow(farthest, Direction{-direction});
  first_ = std::min(index, farthest);
  last_ = std::max(index, farthest);
}

void UiFrame::PlaceControls() {
  int row = descriptor_.bounds.row;
  for (int i = first_; i <= last_; row += rows_[i++])
    controls_[i]->SetPosition(controls_[i]->bounds.column, row);
}

std::optional<int> UiFrame::NextVisible(int from, Direction direction) const {
  for (int i = from; i >= 0 && i < count(); i += direction) {
    if (rows_[i] != 0) return i;
  }
  return std::nullopt;
}

bool UiFrame::FocusFrameControl(int index) {
  UiControl& control = *controls_[index];
  // A subtitle would accept the focus, but has nothing to offer.
  const bool isHeading =
      descriptor_.type == FrameType::kControls && control.record.type == ControlType::kSubtitle;
  if (isHeading || Failed(control.SetFocus(true))) return false;
  if (focus_ != index) ClearFocus();
  focus_ = index;
  return true;
}

bool UiFrame::FocusInWindow(int from, Direction direction) {
  for (int i = from; i >= first_ && i <= last_; i += direction) {
    if (FocusFrameControl(i)) return true;
  }
  return false;
}

void UiFrame::ClearFocus() {
  if (focus_) IgnoreError(controls_[*focus_]->SetFocus(false));
  focus_.reset();
}

bool UiFrame::JumpTo(size_t index) {
  const int wanted = static_cast<int>(index);
  if (wanted >= count() || !FocusFrameControl(wanted)) return false;
  MeasureControls();
  if (wanted < first_ || wanted > last_) ShowWindowFrom(wanted, wanted < first_ ? kDown : kUp);
  return true;
}

void UiFrame::ReturnToTop() {
  first_ = 0;
  ClearFocus();
  for (int i = 0; i < count() && !focus_; ++i) FocusFrameControl(i);
}

Status UiFrame::MoveFocus(Direction direction) {
  const Direction back{-direction};
  const int next = focus_ ? static_cast<int>(*focus_) + direction : WindowEdge(direction);
  if (FocusInWindow(next, direction)) return EFI_SUCCESS;

  if (const auto beyond = NextVisible(WindowEdge(direction) + direction, direction)) {
    ShowWindowFrom(*beyond, back);
    if (!FocusInWindow(next, direction)) FocusFrameControl(*beyond);
  } else if (const auto otherEnd = NextVisible(direction == kUp ? count() - 1 : 0, direction)) {
    ShowWindowFrom(*otherEnd, direction);
    FocusInWindow(*otherEnd, direction);
  } else {
    return EFI_UNSUPPORTED;
  }
  if (focus_ && (static_cast<int>(*focus_) < first_ || static_cast<int>(*focus_) > last_)) ClearFocus();
  return EFI_SUCCESS;
}

// By one window. False at the end of the list.
bool UiFrame::Scroll(Direction direction) {
  const int beyond = WindowEdge(direction) + direction;
  const bool moves = beyond >= 0 && beyond < count();
  if (moves) ShowWindowFrom(beyond, direction);
  if (!FocusInWindow(WindowEdge(direction), Direction{-direction})) ClearFocus();
  return moves;
}

Status UiFrame::HandleNavigation(KeyAction meaning) {
  MeasureControls();
  switch (meaning) {
    case KEY_ACTION_UP: return MoveFocus(kUp);
    case KEY_ACTION_DOWN: return MoveFocus(kDown);
    case KEY_ACTION_PAGE_UP: Scroll(kUp); break;
    case KEY_ACTION_PAGE_DOWN: Scroll(kDown); break;
    case KEY_ACTION_HOME:
    case KEY_ACTION_END:
      while (Scroll(meaning == KEY_ACTION_HOME ? kUp : kDown)) {
      }
      break;
    default: return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

Status UiFrame::HandleAction(ActionData& action) {
  if (action.type == ActionType::kTimer) {
    bool used = false;
    for (const auto& control : controls_) used |= control->HandleAction(action) == EFI_SUCCESS;
    return used ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }
  if (action.type != ActionType::kKey || controls_.empty()) return EFI_UNSUPPORTED;
  if (focus_ && FocusedControl()->HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  if (descriptor_.type != FrameType::kControls || HasActiveControl()) return EFI_UNSUPPORTED;

  // The user stays on the control until the page's values agree again.
  const KeyAction meaning = action.Meaning();
  const PageRecord* page = GetPageRecord(page_);
  if ((meaning != KEY_ACTION_NONE || IsGuiHotKey(action.key)) && page && ShowInconsistencyError(*page)) {
    action.Clear();
    return EFI_UNSUPPORTED;
  }
  return HandleNavigation(meaning);
}

// The thumb's length is the frame's share of all rows; its place follows the rows above the window.
UiFrame::Thumb UiFrame::ComputeThumb() const {
  const int top = descriptor_.bounds.row;
  const int rows = usableRows();
  const int lastRow = rows - 1;
  const bool oneRowOver = RowsBefore(count()) == rows + 1;
  const int total = RowsBefore(count()) + (oneRowOver ? 1 : 0);

  int start = rows * RowsBefore(first_) / total;
  int end = rows * RowsBefore(last_) / total;
  int length = rows * lastRow / total + (rows * lastRow % total != 0 ? 1 : 0);

  // A scroll by a single row would be lost in the rounding.
  const bool atEnd = !NextVisible(last_ + 1, kDown);
  const bool misplaced = atEnd || top + start > lastRow || (first_ != 0 && start == 0);
  if (oneRowOver && misplaced && top + RowsBefore(first_) < lastRow) {
    start = RowsBefore(first_);
    end = start + length + 1;
  }
  if (end - start < 2 || length == 0) length = 1;
  if (end - start - 1 != length) start = std::min(start, lastRow - length - 1);
  return {.row = start + 1, .length = length};
}

void UiFrame::DrawScrollBar() const {
  const CellRect& area = descriptor_.bounds;
  const bool scrolls = RowsBefore(count()) > usableRows();
  const Thumb thumb = scrolls ? ComputeThumb() : Thumb{};
  const auto cellAt = [&](int row) {
    if (!scrolls) return u' ';
    if (row == 0) return kUpTriangle;
    if (row == usableRows() - 1) return kDownTriangle;
    return row >= thumb.row && row < thumb.row + thumb.length ? kFullBlock : kLightShade;
  };
  for (int row = 0; row < usableRows(); ++row) {
    DrawRepeated(area.column + area.width, area.row + row, cellAt(row), 1, kBlueText | kLightGreyBackground);
  }
}

Status UiFrame::Draw() {
  if (!descriptor_.active) return EFI_UNSUPPORTED;
  if (HasActiveControl()) return FocusedControl()->Draw();
  const CellRect& area = descriptor_.bounds;
  for (int row = 0; row < usableRows(); ++row) {
    DrawRepeated(area.column, area.row + row, u' ', area.width,
                 descriptor_.foreground | descriptor_.background);
  }
  MarkRowsDirty(area.row, area.row + area.height);
  if (controls_.empty()) return EFI_UNSUPPORTED;

  if (descriptor_.type == FrameType::kControls) {
    MeasureControls();
    // A change of value may have hidden the focused control, or pushed it out of sight.
    if (focus_ && !JumpTo(*focus_)) {
      ClearFocus();
      FocusInWindow(first_, kDown);
    }
    PlaceControls();
    DrawScrollBar();
  }
  for (int i = first_; i <= last_; ++i) IgnoreError(controls_[i]->Draw());
  return EFI_SUCCESS;
}

}  // namespace zentor
