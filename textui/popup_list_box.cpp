#include "textui/popup_list_box.h"

#include <algorithm>

#include "engine/ifr/question.h"
#include "include/string_lookup.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

// What the window leaves free of the screen, and what it adds around its texts.
constexpr int kFreeRows = 10;
constexpr int kFreeBesideItems = 6;
constexpr int kFreeBesideTitle = 12;
constexpr int kItemMargins = 4;
constexpr int kTitleMargins = 7;
constexpr int kFooterMargins = 4;

}  // namespace

bool IsListed(const SelectionListItem& item) {
  return item.state == SelectionItemState::kNormal || item.state == SelectionItemState::kNotSelectable;
}

Status PopupListBox::Initialize(const ControlRecord& control) {
  if (const Status status = PopupWindow::Initialize(control); Failed(status)) return status;
  const ControlOptions offered = GetControlOptions(record);
  strings_ = offered.strings;
  listsOptions_ = true;
  items_.clear();
  for (const ControlOption& option : offered.options) items_.push_back({.stringId = option.textId});
  LayOut(GetHiiString(record.formSet, GetQuestionPromptId(record.question)), 0);
  return EFI_SUCCESS;
}

void PopupListBox::InitializeFromList(SelectionListDescription description) {
  strings_ = description.strings;
  items_ = std::move(description.items);
  const std::u16string help = description.helpId ? GetHiiString(strings_, description.helpId) : u"";
  UseFooterStyle(help);
  LayOut(description.titleId ? GetHiiString(strings_, description.titleId) : u"",
         help.empty() ? 0 : WidestLineColumns(help) + kFooterMargins);
}

void PopupListBox::SetOptions(const std::vector<uint16_t>& stringIds) {
  items_.clear();
  for (const uint16_t id : stringIds) items_.push_back({.stringId = id});
  Select(selected_);
}

void PopupListBox::LayOut(std::u16string_view title, int minimumWidth) {
  const int listed = ListedCount();
  int width = 0;
  for (int i = 0; i < listed; ++i)
    width = std::max(width, TextColumns(GetHiiString(strings_, items_[i].stringId)));
  width = std::max(std::min(width, ScreenColumns() - kFreeBesideItems), minimumWidth);

  title = CutToWidth(title, ScreenColumns() - kFreeBesideTitle);
  SetTitle(std::u16string(title));
  if (!title.empty()) width = std::max(width, TextColumns(title) + kTitleMargins);

  const int height = std::min(listed + 2, ScreenRows() - kFreeRows);
  const bool scrolls = height < listed + 2;
  SetDimensions(width + kItemMargins + (scrolls ? 1 : 0), height);
  selected_ = 0;
  firstShown_ = 0;
  SaveScreen();
}

int PopupListBox::ListedCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), IsListed));
}

bool PopupListBox::IsSeparator(int index) const {
  return !listsOptions_ && items_[index].stringId == kSeparatorItemId;
}

bool PopupListBox::IsSelectable(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) &&
         items_[index].state == SelectionItemState::kNormal && !IsSeparator(index);
}

void PopupListBox::Select(int index) { selected_ = std::max(std::min(index, ListedCount() - 1), 0); }

void PopupListBox::MoveSelection(int direction) {
  const int listed = ListedCount();
  for (int distance = 1; distance <= listed; ++distance) {
    const int index = (selected_ + direction * distance + listed) % listed;
    if (IsSelectable(index)) return Select(index);
  }
}

Status PopupListBox::Draw() {
  IgnoreError(PopupWindow::Draw());
  const int listed = ListedCount();
  const bool scrolls = listed > VisibleCount();
  firstShown_ = std::min(std::max(firstShown_, selected_ - VisibleCount() + 1), selected_);
  if (scrolls) DrawScrollBar();
  for (int i = firstShown_; i < std::min(firstShown_ + VisibleCount(), listed); ++i) DrawItem(i, scrolls);
  return EFI_SUCCESS;
}

void PopupListBox::DrawScrollBar() const {
  const int column = bounds.column + bounds.width - 2;
  const int top = bounds.row + 1;
  const int bottom = top + VisibleCount() - 1;
  const auto trackRow = [&](int index) {
    return std::min(top + 1 + VisibleCount() * index / ListedCount(), bottom - 1);
  };
  const int thumbTop = trackRow(firstShown_);
  const int thumbBottom = trackRow(firstShown_ + VisibleCount() - 1);
  DrawRepeated(column, top, kUpTriangle, 1, attribute());
  for (int row = top + 1; row < bottom; ++row) {
    DrawRepeated(column, row, row >= thumbTop && row <= thumbBottom ? kFullBlock : kLightShade, 1,
                 attribute());
  }
  DrawRepeated(column, bottom, kDownTriangle, 1, attribute());
}

void PopupListBox::DrawItem(int index, bool scrolls) const {
  if (IsSeparator(index)) {
    // The scroll bar and the border right of it stay.
    return DrawSeparator(bounds.column, RowOf(index), bounds.width - (scrolls ? 2 : 0),
                         scrolls ? kHorizontalLine : kRightJunction);
  }
  uint8_t colors = index == selected_ ? kWhiteText : attribute();
  if (!IsSelectable(index)) colors = kLightGreyText | background;
  const std::u16string text = GetHiiString(strings_, items_[index].stringId);
  DrawString(bounds.column + 2, RowOf(index),
             CutToWidth(text, bounds.width - kItemMargins - (scrolls ? 1 : 0)), colors);
}

void PopupListBox::Choose(int index) {
  const ControlCallbackData result{.selection = static_cast<uint16_t>(index)};
  Notify(&result);
}

void PopupListBox::ChooseByHotKey(const ActionData& action) {
  const int count = static_cast<int>(items_.size());
  for (int distance = 0; distance < count; ++distance) {
    const int index = (selected_ + distance) % count;
    const SelectionListItem& item = items_[index];
    if (item.hotKey == BoxHotKey{} || !action.Matches(item.hotKey)) continue;
    if (IsSelectable(index)) Select(index);
    if (IsSelectable(index) || item.state == SelectionItemState::kHotKeyOnly) return Choose(index);
  }
}

Status PopupListBox::HandleAction(ActionData& action) {
  if (action.type != ActionType::kKey) return EFI_UNSUPPORTED;
  const int page = listsOptions_ ? VisibleCount() - 1 : 0;
  switch (action.Meaning()) {
    case KEY_ACTION_UP: MoveSelection(-1); break;
    case KEY_ACTION_DOWN: MoveSelection(1); break;
    case KEY_ACTION_PAGE_UP: Select(selected_ - page); break;
    case KEY_ACTION_PAGE_DOWN: Select(selected_ + page); break;
    case KEY_ACTION_ENTER:
      if (IsSelectable(selected_)) Choose(selected_);
      break;
    case KEY_ACTION_ESC: Notify(nullptr); break;
    default: ChooseByHotKey(action);
  }
  return EFI_SUCCESS;
}

}  // namespace zentor
