#include "gui/controls/list_box.h"

#include <algorithm>
#include <span>
#include <utility>

#include "gui/application.h"
#include "gui/containers/linear_list_layout.h"
#include "gui/containers/scroll_bar.h"
#include "gui/controls/control_text.h"
#include "gui/controls/list_item.h"
#include "gui/controls/option_records.h"
#include "include/list_popup_state.h"

namespace zentor {
namespace {

constexpr size_t kMaxVisibleRows = 10;
constexpr int kFrameHeight = 8;
constexpr int kTextIndent = 8;
constexpr int kThumbRoom = 12;
constexpr Argb kBlack = 0xFF000000;

struct ColorProperties {
  VisualState state;
  LayoutPropertyId text;
  LayoutPropertyId background;
};
constexpr ColorProperties kListColors[] = {
    {VisualState::kNormal, GUI_PROP_LIST_TEXT_COLOR, GUI_PROP_LIST_BACKGROUND},
    {VisualState::kFocused, GUI_PROP_LIST_TEXT_COLOR_FOCUSED, GUI_PROP_LIST_BACKGROUND_FOCUSED},
    {VisualState::kHovered, GUI_PROP_LIST_TEXT_COLOR_HOVERED, GUI_PROP_LIST_BACKGROUND_HOVERED},
};
constexpr ColorProperties kRowColors[] = {
    {VisualState::kNormal, GUI_PROP_ROW_TEXT_COLOR, GUI_PROP_ROW_BACKGROUND},
    {VisualState::kFocused, GUI_PROP_ROW_TEXT_COLOR_FOCUSED, GUI_PROP_ROW_BACKGROUND_FOCUSED},
    {VisualState::kHovered, GUI_PROP_ROW_TEXT_COLOR_HOVERED, GUI_PROP_ROW_BACKGROUND_HOVERED},
    {VisualState::kHoveredFocused, GUI_PROP_ROW_TEXT_COLOR_HOVERED_FOCUSED,
     GUI_PROP_ROW_BACKGROUND_HOVERED_FOCUSED},
};

void ReadColors(LayoutProperties properties, std::span<const ColorProperties> table, PerState<Argb>& text,
                PerState<Argb>& background) {
  for (const auto& [id, value] : properties) {
    for (const ColorProperties& entry : table) {
      if (id == entry.text) text[entry.state] = value.Color();
      if (id == entry.background) background[entry.state] = value.Color();
    }
  }
}

constexpr Argb GivenOr(Argb color, Argb otherwise) { return color != 0 ? color : otherwise; }

}  // namespace

CListBox::CListBox(CView* parent) : CControl(parent) {
  auto* scrollBar = Create<CScrollBar>(GetInnerView(), DragAxis::kY);
  viewport_ = scrollBar->GetView();
  viewport_->SetPosition(frameInset, frameInset);
  content_ = viewport_->CreateChild();
  content_->SetAutoHeight(true);
  content_->SetLayout(MakeRef<CLinearListLayout>(kVerticalAxis));
  scrollBar->SetTarget(content_);

  GetView()->SetDrawFrameFill(true);
  GetView()->SetDrawBorder(true);
  GetView()->SetDrawShadow(true);
  borderColor = kWhite;
  fillColor = kBlack;
}

void CListBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  const int width = GetInnerView()->GetWidth() - 2 * frameInset;
  content_->SetWidth(width);
  viewport_->SetWidth(width);
}

void CListBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  viewport_->SetHeight(GetInnerView()->GetHeight() - 2 * frameInset);
}

void CListBox::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  ApplyColorProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_LIST_AUTO_HEIGHT && !value.Flag()) fixedHeight_ = GetView()->GetHeight();
    if (id == GUI_PROP_CLOSE_ON_OUTSIDE_RELEASE) closeOnOutsideRelease_ = value.Flag();
    if (id == GUI_PROP_BORDER) SetBorderColor(value.Color());
    if (id == GUI_PROP_FILL) SetFillColor(value.Color());
  }
}

void CListBox::ApplyColorProperties(LayoutProperties properties) {
  ReadColors(properties, kListColors, style.textColor, style.background);
  ReadColors(properties, kRowColors, rowTextColor_, rowBackground_);
  // Rows in the list's own background would hide the thumb, so the frame takes that colour for them.
  if (style.background.normal != 0) SetFillColor(style.background.normal);
}

// ---- Rows.

void CListBox::SetValueRecord(GuiValueRecord record) {
  const auto* previous = GetValueRecord<GuiOptionList>();
  const auto* next = std::get_if<GuiOptionList>(&record);
  if (previous && next && *previous == *next) return;

  CControl::SetValueRecord(std::move(record));
  const auto* list = GetValueRecord<GuiOptionList>();
  if (!list) return;
  SetRowCount(list->options.size() - (FindStatusOption(*list) ? 1 : 0));
  for (size_t i = 0; i < rows_.size(); ++i) FillRow(*rows_[i], list->options[i]);
  FitHeightToRows();
  KeepRowsClearOfThumb();
}

void CListBox::SetRowCount(size_t count) {
  if (count < rows_.size()) {
    StopScrolling();
    content_->SetY(0);
  }
  if (highlighted_ >= count) highlighted_.reset();
  if (cursor_ >= count) cursor_ = 0;
  if (selected_ >= count) selected_ = 0;
  for (; rows_.size() > count; rows_.pop_back()) content_->RemoveChild(rows_.back()->GetView());

  while (rows_.size() < count) {
    auto* row = Create<CListItem>(content_, content_->GetWidth());
    row->SetActivateCallback([this](size_t index) { ChooseRow(index); }, rows_.size());
    row->SetValueType(GUI_VALUE_TEXT);
    CTextElement& text = row->GetTextElement();
    text.leftOffset = kTextIndent;
    text.rightInset = kTextIndent + kThumbRoom;
    text.verticalAlign = Align::kCenter;
    ApplyFont(text, style);
    rows_.push_back(row);
  }
  if (focused && !rows_.empty()) Highlight(cursor_);
}

void CListBox::FillRow(CListItem& row, std::u16string_view option) const {
  for (const ColorProperties& entry : kRowColors) {
    row.style.textColor[entry.state] = GivenOr(rowTextColor_[entry.state], style.textColor[entry.state]);
    row.style.background[entry.state] = GivenOr(rowBackground_[entry.state], style.background[entry.state]);
  }
  row.style.textColor.disabled = style.textColor.disabled;
  if (row.style.background.normal == fillColor && GetView()->GetDrawFrameFill())
    row.style.background.normal = 0;

  if (const auto colored = ParseColoredOption(option)) {
    option = colored->text;
    row.style.textColor.normal = colored->textColor;
    row.style.background.normal = colored->background;
  }
  row.SetBoundData(option);
  row.UpdateStateVisuals();
}

size_t CListBox::VisibleRows() const { return std::min(rows_.size(), kMaxVisibleRows); }

void CListBox::FitHeightToRows() {
  int rowsHeight = 0;
  for (size_t i = 0; i < VisibleRows(); ++i) rowsHeight += rows_[i]->GetView()->GetHeight();
  const int height = fixedHeight_.value_or(rowsHeight);
  if (height > 0) GetView()->SetHeight(height + kFrameHeight);
}

// Rows are drawn over the thumb. The room is that of their text's inset, so no text wraps anew.
void CListBox::KeepRowsClearOfThumb() {
  const int room = content_->GetHeight() > viewport_->GetHeight() ? kThumbRoom : 0;
  for (CListItem* row : rows_) {
    row->GetTextElement().rightInset = kTextIndent + kThumbRoom - room;
    const int width = content_->GetWidth() - room;
    if (row->GetView()->GetWidth() != width) row->GetView()->SetWidth(width);
  }
}

// ---- Selection and cursor.

void CListBox::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  if (!GetBoundData().HasValue() || GetValueType() != GUI_VALUE_OPTION) return;
  if (GetBoundData().Number() >= rows_.size()) return;

  cursor_ = selected_ = GetBoundData().Number();
  Highlight(focused ? std::optional(cursor_) : std::nullopt);
  JumpToCursor();
}

void CListBox::ShowSelection() {
  if (rows_.empty()) return;
  cursor_ = selected_;
  Highlight(cursor_);
  JumpToCursor();
}

void CListBox::OnFocusIn() {
  CControl::OnFocusIn();
  if (!rows_.empty()) Highlight(cursor_);
}

void CListBox::OnFocusOut() {
  CControl::OnFocusOut();
  Highlight(std::nullopt);
}

void CListBox::Highlight(std::optional<size_t> row) {
  if (highlighted_) rows_[*highlighted_]->SetHighlighted(false);
  highlighted_ = row;
  if (highlighted_) rows_[*highlighted_]->SetHighlighted(true);
}

bool CListBox::IsAboveWindow(size_t row) const {
  return rows_[row]->GetView()->GetBounds().top < viewport_->GetBounds().top;
}

bool CListBox::IsBelowWindow(size_t row) const {
  return rows_[row]->GetView()->GetBounds().bottom > viewport_->GetBounds().bottom;
}

void CListBox::MoveCursor(size_t row) {
  cursor_ = row;
  Highlight(row);
  // A scroll that is still running is bound for the row before this one.
  StopScrolling();
  if (!IsAboveWindow(row) && !IsBelowWindow(row)) return;
  ScrollChildIntoView(content_, rows_[row]->GetView(), viewport_, 0, ScrollAxis::kY,
                      IsAboveWindow(row) ? ScrollEdge::kLeading : ScrollEdge::kTrailing);
}

void CListBox::JumpToCursor() {
  StopScrolling();
  if (!IsAboveWindow(cursor_) && !IsBelowWindow(cursor_)) return;
  ScrollChildIntoViewNow(content_, rows_[cursor_]->GetView(), viewport_, 0,
                         IsAboveWindow(cursor_) ? ScrollEdge::kLeading : ScrollEdge::kTrailing);
}

// Paging goes to the far end of the next window of rows; with nothing out of sight it does nothing.
void CListBox::PageUp() {
  for (size_t row = cursor_ + 1; row-- > 0;) {
    if (IsAboveWindow(row)) return MoveCursor(row - std::min(row, VisibleRows() - 1));
  }
}

void CListBox::PageDown() {
  for (size_t row = cursor_; row < rows_.size(); ++row) {
    if (IsBelowWindow(row)) return MoveCursor(std::min(row + VisibleRows(), rows_.size()) - 1);
  }
}

// ---- Input.

bool CListBox::OnKeyAction(KeyAction action) {
  const auto withRows = [this](auto operation) {
    if (!rows_.empty()) operation();
    return true;
  };
  switch (action) {
    case KEY_ACTION_UP: return withRows([this] { MoveCursor(cursor_ > 0 ? cursor_ - 1 : 0); });
    case KEY_ACTION_DOWN: return withRows([this] { MoveCursor(std::min(cursor_ + 1, rows_.size() - 1)); });
    case KEY_ACTION_PAGE_UP: return withRows([this] { PageUp(); });
    case KEY_ACTION_PAGE_DOWN: return withRows([this] { PageDown(); });
    case KEY_ACTION_HOME: return withRows([this] { MoveCursor(0); });
    case KEY_ACTION_END: return withRows([this] { MoveCursor(rows_.size() - 1); });
    case KEY_ACTION_ENTER: return withRows([this] { rows_[cursor_]->Activate(); });
    case KEY_ACTION_PLUS:
    case KEY_ACTION_MINUS: return withRows([&] { ChooseNeighbour(action == KEY_ACTION_PLUS); });
    case KEY_ACTION_ESC: Cancel(); return true;
    case KEY_ACTION_TAB: return CControl::OnKeyAction(action);
    default: return false;
  }
}

// This also serves a closed drop-down, which is not focusable and so would report nothing.
void CListBox::ChooseNeighbour(bool next) {
  CView* view = GetView();
  const auto alive = view->Pin();
  cursor_ = selected_ = (cursor_ + (next ? 1 : rows_.size() - 1)) % rows_.size();
  if (focused) MoveCursor(cursor_);

  const bool wasFocusable = view->GetFocusable();
  view->SetFocusable(true);
  rows_[cursor_]->Activate();
  view->SetFocusable(wasFocusable);
}

void CListBox::ChooseRow(size_t row) {
  if (!ReportsEvents()) return;
  gListPopupResult = static_cast<uint16_t>(row);
  if (gListPopupActive) {
    gListPopupChosen = true;
    CGuiApplication::GetInstance().modalQuit = true;
  } else {
    FireEvent(CTRL_EVENT_ACTIVATE, row);
  }
}

void CListBox::Cancel() {
  const auto alive = GetView()->Pin();
  if (ReportsEvents()) FireEvent(CTRL_EVENT_CANCEL);
  if (!rows_.empty()) Highlight(selected_);
}

void CListBox::OnPointerUpOutside(const PointerEvent& event) {
  // A row is another view than the focused list, so a click on one arrives here first.
  const bool onList = event.hit && event.hit->IsInside(GetView());
  if (closeOnOutsideRelease_ && !onList && ReportsEvents()) FireEvent(CTRL_EVENT_CANCEL);
}

}  // namespace zentor
