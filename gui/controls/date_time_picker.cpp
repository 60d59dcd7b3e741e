#include "gui/controls/date_time_picker.h"

#include <algorithm>
#include <utility>

#include "base/calendar.h"
#include "base/format.h"
#include "data/string_ids.h"
#include "gui/application.h"
#include "gui/containers/free_layout.h"
#include "gui/controls/button.h"
#include "gui/controls/control_text.h"
#include "gui/controls/image_properties.h"
#include "gui/design_space.h"
#include "gui/value_text.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;
constexpr const char16_t* kSpacedFormat = u" %02d ";

enum DateColumn : size_t { kDayColumn, kMonthColumn, kYearColumn };
enum TimeColumn : size_t { kHourColumn, kMinuteColumn, kSecondColumn };

struct FaceProperties {
  ImagePropertyIds normal;
  ImagePropertyIds focused;
  ImagePropertyIds hovered;
};
constexpr FaceProperties kUpFaces = {
    .normal = {GUI_PROP_UP_IMAGE, GUI_PROP_UP_IMAGE_PACKAGE, GUI_PROP_UP_IMAGE_FILE},
    .focused = {GUI_PROP_UP_IMAGE_FOCUSED, GUI_PROP_UP_IMAGE_PACKAGE_FOCUSED, GUI_PROP_UP_IMAGE_FILE_FOCUSED},
    .hovered = {GUI_PROP_UP_IMAGE_HOVERED, GUI_PROP_UP_IMAGE_PACKAGE_HOVERED, GUI_PROP_UP_IMAGE_FILE_HOVERED},
};
constexpr FaceProperties kDownFaces = {
    .normal = {GUI_PROP_DOWN_IMAGE, GUI_PROP_DOWN_IMAGE_PACKAGE, GUI_PROP_DOWN_IMAGE_FILE},
    .focused = {GUI_PROP_DOWN_IMAGE_FOCUSED, GUI_PROP_DOWN_IMAGE_PACKAGE_FOCUSED,
                GUI_PROP_DOWN_IMAGE_FILE_FOCUSED},
    .hovered = {GUI_PROP_DOWN_IMAGE_HOVERED, GUI_PROP_DOWN_IMAGE_PACKAGE_HOVERED,
                GUI_PROP_DOWN_IMAGE_FILE_HOVERED},
};
constexpr FaceProperties kSetFaces = {
    .normal = {GUI_PROP_SET_IMAGE, GUI_PROP_SET_IMAGE_PACKAGE, GUI_PROP_SET_IMAGE_FILE},
    .focused = {GUI_PROP_SET_IMAGE_FOCUSED, GUI_PROP_SET_IMAGE_PACKAGE_FOCUSED,
                GUI_PROP_SET_IMAGE_FILE_FOCUSED},
    .hovered = {GUI_PROP_SET_IMAGE_HOVERED, GUI_PROP_SET_IMAGE_PACKAGE_HOVERED,
                GUI_PROP_SET_IMAGE_FILE_HOVERED},
};
constexpr FaceProperties kCancelFaces = {
    .normal = {GUI_PROP_CANCEL_IMAGE, GUI_PROP_CANCEL_IMAGE_PACKAGE, GUI_PROP_CANCEL_IMAGE_FILE},
    .focused = {GUI_PROP_CANCEL_IMAGE_FOCUSED, GUI_PROP_CANCEL_IMAGE_PACKAGE_FOCUSED,
                GUI_PROP_CANCEL_IMAGE_FILE_FOCUSED},
    .hovered = {GUI_PROP_CANCEL_IMAGE_HOVERED, GUI_PROP_CANCEL_IMAGE_PACKAGE_HOVERED,
                GUI_PROP_CANCEL_IMAGE_FILE_HOVERED},
};

PerState<ImageRef> ReadFaces(LayoutProperties properties, const FaceProperties& ids) {
  return {.normal = ReadImageProperties(properties, ids.normal),
          .focused = ReadImageProperties(properties, ids.focused),
          .hovered = ReadImageProperties(properties, ids.hovered)};
}

}  // namespace

CPickerBase::CPickerBase(CView* parent, Argb textColor)
    : CResponsiveControl(parent),
      text_(CreateSingleLineText(GetInnerView(), kDefaultTextSize, textColor)),
      panel_(GetInnerView()->CreateChild()),
      layout_(MakeRef<CFreeLayout>()) {
  text_->GetView()->SetAutoHeight(true);
  text_->GetView()->SetWidth(kDefaultTextWidth);
  panel_->SetLayout(layout_);
  panel_->SetVisible(false);

  // The layout fills its rows in this order.
  for (size_t i = 0; i < kColumns; ++i) upButtons_[i] = CreateButton([this, i] { Step(i, true); });
  for (size_t i = 0; i < kColumns; ++i) {
    labels_[i] = CreateSingleLineText(panel_);
    labels_[i]->horizontalAlign = Align::kCenter;
    focusRun_[i] = labels_[i]->GetView();
  }
  for (size_t i = 0; i < kColumns; ++i) downButtons_[i] = CreateButton([this, i] { Step(i, false); });
  setButton_ = CreateButton([this] { OnSet(); });
  cancelButton_ = CreateButton([this] { OnCancel(); });
}

CPickerBase::~CPickerBase() = default;

CButton* CPickerBase::CreateButton(std::function<void()> onActivate) {
  auto* button = Create<CButton>(panel_);
  button->SetOwnerCallback([this, onActivate = std::move(onActivate)](ControlEvent& event) {
    const auto alive = KeepAlive();
    if (event.code == CTRL_EVENT_ACTIVATE && open_) onActivate();
  });
  return button;
}

CView* CPickerBase::GetContentView() { return text_->GetView(); }

// ---- Layout and look.

void CPickerBase::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  int columnWidth = 0;
  int columnHeight = 0;
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_TEXT_ALIGN) text_->verticalAlign = value.As<Align>();
    if (id == GUI_PROP_TEXT_X) text_->GetView()->SetX(value.Int());
    if (id == GUI_PROP_TEXT_RIGHT_INSET) text_->rightInset = value.Int();
    if (id == GUI_PROP_COLUMN_WIDTH) columnWidth = value.Int();
    if (id == GUI_PROP_COLUMN_HEIGHT) columnHeight = value.Int();
  }
  for (CTextElement* text : {text_, labels_[0], labels_[1], labels_[2]}) {
    ApplyFont(*text, style);
    SetBackgroundIfGiven(*text->GetView(), style.background.normal);
  }
  LayOutPanel(columnWidth, columnHeight);
  StyleButtons(properties);
}

void CPickerBase::StyleButtons(LayoutProperties properties) {
  for (CButton* button : upButtons_) button->SetImages(ReadFaces(properties, kUpFaces));
  for (CButton* button : downButtons_) button->SetImages(ReadFaces(properties, kDownFaces));
  setButton_->SetImages(ReadFaces(properties, kSetFaces));
  cancelButton_->SetImages(ReadFaces(properties, kCancelFaces));

  for (CButton* button : {setButton_, cancelButton_}) {
    button->style.textColor = style.textColor;
    button->style.background.normal = style.background.normal;
    ApplyFont(button->GetLabel(), style);
    button->GetLabel().GetView()->SetHAlign(Align::kCenter);
    button->GetLabel().GetView()->SetVAlign(Align::kCenter);
  }
}

// The panel is just wide enough for three columns, so that each kind of part starts a row of its own.
void CPickerBase::LayOutPanel(int columnWidth, int columnHeight) {
  const int margin = ScaleX(style.marginX);
  const int spacing = ScaleX(style.spacingX);
  const int rowWidth = static_cast<int>(kColumns) * (columnWidth + spacing) - spacing;
  layout_->SetMetrics(style);

  for (CView* part : panel_->GetChildren()) part->SetSize(columnWidth, columnHeight);
  for (CButton* button : {setButton_, cancelButton_}) button->GetView()->SetWidth((rowWidth - spacing) / 2);
  panel_->SetWidth(rowWidth + 2 * margin);
  panel_->SetHeight(layout_->GetContentHeight());
}

void CPickerBase::OnWidthChanged() {
  CControl::OnWidthChanged();
  FollowInnerWidth(*this, *text_);
}

void CPickerBase::OnHeightChanged() {
  CControl::OnHeightChanged();
  FollowInnerHeight(*this, *text_);
}

void CPickerBase::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  if (GetBoundData().HasValue()) text_->SetText(ValueToText(GetBoundData(), GetValueType()));
  if (!open_) FitControlToText(*this, *text_);
}

void CPickerBase::UpdateStateVisuals() {
  Argb color = style.textColor.normal;
  if (focused && style.textColor.focused != 0) color = style.textColor.focused;
  if (GetState() == DisplayState::kDisabled && style.textColor.disabled != 0)
    color = style.textColor.disabled;
  SetTextColorIfGiven(*text_, color);
}

// ---- The panel.

void CPickerBase::ShowColumns() {
  for (size_t i = 0; i < kColumns; ++i) {
    const Column column = ReadColumn(edited_, i);
    labels_[i]->SetText(Format(column.format, column.value));
  }
}

void CPickerBase::MarkColumn(size_t column) {
  markedColumn_ = column;
  for (size_t i = 0; i < kColumns; ++i) {
    focusRun_[i]->SetDrawShadow(i == column);
    SetTextColorIfGiven(*labels_[i], style.textColor.normal);
  }
  SetTextColorIfGiven(*labels_[column], style.textColor.focused);
  CGuiApplication::GetInstance().SetFocus(focusRun_[column]);
}

void CPickerBase::Step(size_t column, bool up) {
  const auto [value, first, last, format] = ReadColumn(edited_, column);
  const int above = value >= last ? first : value + 1;
  const int below = value <= first ? last : value - 1;
  WriteColumn(edited_, column, up ? above : below);
  ShowColumns();
}

void CPickerBase::OpenPopup() {
  open_ = true;
  edited_ = GetBoundData().Time();
  FireEvent(CTRL_EVENT_TIMER, PickerPanel::kOpened);

  setButton_->SetLabelText(GetHiiString(StringId::kPickerSet));
  cancelButton_->SetLabelText(GetHiiString(StringId::kCancel));
  text_->GetView()->SetVisible(false);
  panel_->SetVisible(true);
  for (CView* part : panel_->GetChildren()) {
    if (CControl* button = part->GetControl()) button->SetState(DisplayState::kNormal);
  }
  GetView()->SetHeight(panel_->GetHeight() + 2 * innerMarginY);
  ShowColumns();
  FocusChainInsertAfter(GetView(), focusRun_);
  MarkColumn(0);
}

void CPickerBase::ClosePopup() {
  open_ = false;
  panel_->SetVisible(false);
  text_->GetView()->SetVisible(true);
  FitControlToText(*this, *text_);
  CGuiApplication::GetInstance().SetFocus(GetView());
  FocusChainRemoveRun(focusRun_);
  FireEvent(CTRL_EVENT_TIMER, PickerPanel::kClosed);
}

void CPickerBase::OnSet() {
  efi::Time time = GetBoundData().Time();
  // The first column goes last: a day is cut to the month and year that it ends up in.
  for (size_t i = kColumns; i-- > 0;) WriteColumn(time, i, ReadColumn(edited_, i).value);
  CControl::SetBoundData(time);
  FireEvent(CTRL_EVENT_ACTIVATE, time);
  ClosePopup();
}

void CPickerBase::OnCancel() {
  FireEvent(CTRL_EVENT_ACTIVATE);
  ClosePopup();
}

// ---- Input.

bool CPickerBase::OnKeyAction(KeyAction action) {
  const auto alive = KeepAlive();
  if (open_) return OnPanelKey(action);
  if (action != KEY_ACTION_ENTER || !IsEnabled()) return CControl::OnKeyAction(action);
  OpenPopup();
  return true;
}

bool CPickerBase::OnPanelKey(KeyAction action) {
  switch (action) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_RIGHT:
      MarkColumn((markedColumn_ + (action == KEY_ACTION_RIGHT ? 1 : kColumns - 1)) % kColumns);
      return true;
    case KEY_ACTION_UP:
    case KEY_ACTION_DOWN: Step(markedColumn_, action == KEY_ACTION_UP); return true;
    case KEY_ACTION_ENTER: OnSet(); [[fallthrough]];
    case KEY_ACTION_ESC: ClosePopup(); return true;
    default: return false;
  }
}

void CPickerBase::OnPointerUpOutside(const PointerEvent& event) {
  const auto alive = KeepAlive();
  if (open_ && event.hit && !event.hit->IsInside(GetView())) ClosePopup();
}

// ---- The two kinds.

CDatePicker::CDatePicker(CView* parent) : CPickerBase(parent, kWhite) {}

CPickerBase::Column CDatePicker::ReadColumn(const efi::Time& time, size_t column) const {
  const Column columns[] = {{time.day, 1, DaysInMonth(time.year, time.month), kSpacedFormat},
                            {time.month, 1, 12, kSpacedFormat},
                            {time.year, kFirstYear, kLastYear, u"%04d"}};
  return columns[column];
}

void CDatePicker::WriteColumn(efi::Time& time, size_t column, int value) const {
  if (column == kDayColumn) time.day = value;
  if (column == kMonthColumn) time.month = value;
  if (column == kYearColumn) time.year = value;
  time.day = std::min<int>(time.day, DaysInMonth(time.year, time.month));
}

CTimePicker::CTimePicker(CView* parent) : CPickerBase(parent, kDefaultTextColor) {}

CPickerBase::Column CTimePicker::ReadColumn(const efi::Time& time, size_t column) const {
  const Column columns[] = {
      {time.hour, 0, 23, kSpacedFormat}, {time.minute, 0, 59, kSpacedFormat}, {time.second, 0, 59, u"%02d"}};
  return columns[column];
}

void CTimePicker::WriteColumn(efi::Time& time, size_t column, int value) const {
  if (column == kHourColumn) time.hour = value;
  if (column == kMinuteColumn) time.minute = value;
  if (column == kSecondColumn) time.second = value;
}

}  // namespace zentor
