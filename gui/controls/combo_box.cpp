#include "gui/controls/combo_box.h"

#include <algorithm>
#include <utility>

#include "gui/application.h"
#include "gui/containers/page_container.h"
#include "gui/controls/button.h"
#include "gui/controls/control_text.h"
#include "gui/controls/list_box.h"
#include "gui/controls/option_records.h"
#include "gui/design_space.h"

namespace zentor {
namespace {

constexpr int kListGap = 2;  // in design-space units
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kGreyedButtonAlpha = 100;

void SetInteractionColors(PerState<Argb>& colors, Argb color) {
  colors.normal = colors.focused = colors.hovered = colors.hoveredFocused = color;
}

}  // namespace

CComboBox::CComboBox(CView* parent)
    : CResponsiveControl(parent),
      label_(CreateSingleLineText(GetInnerView())),
      dropButton_(Create<CButton>(GetInnerView())),
      list_(Create<CListBox>(GetView())) {
  GetInnerView()->SetClipChildren(false);
  borderColor = kWhite;
  GetView()->SetDrawFrameFill(true);
  SetStatusDisplay(false);

  dropButton_->SetOwnerCallback([this](ControlEvent& event) { OnButtonEvent(event); });
  list_->SetOwnerCallback([this](ControlEvent& event) { OnListEvent(event); });
  list_->GetView()->SetVisible(false);
}

CComboBox::~CComboBox() {
  if (open_) gTransitionIdle = true;
}

CView* CComboBox::GetContentView() { return label_->GetView(); }

// ---- Layout.

void CComboBox::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == GUI_PROP_TEXT_ALIGN) label_->verticalAlign = value.As<Align>();
    if (id == GUI_PROP_TEXT_X) label_->GetView()->SetX(value.Int());
    if (id == GUI_PROP_TEXT_RIGHT_INSET) label_->rightInset = value.Int();
    if (id == GUI_PROP_OPEN_UPWARD) mayOpenUpward_ = value.Flag();
    if (id == GUI_PROP_DROP_BUTTON_WIDTH) dropButton_->GetView()->SetWidth(value.Int());
    if (id == GUI_PROP_DROP_BUTTON_HEIGHT) dropButton_->GetView()->SetHeight(value.Int());
  }
  ApplyFont(*label_, style);
  SetBackgroundIfGiven(*label_->GetView(), style.background.normal);
  dropButton_->SetImages(style.image);

  list_->style.font = style.font;
  list_->style.textSize = style.textSize;
  list_->style.textColor.disabled = style.textColor.disabled;
  list_->ApplyColorProperties(properties);
  if (style.border.focused != 0) list_->SetBorderColor(style.border.focused);

  plainTextColor_ = style.textColor;
  plainFill_ = style.fill;
  PlaceParts();
}

void CComboBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  PlaceParts();
}

void CComboBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  PlaceParts();
}

void CComboBox::PlaceParts() {
  const CView* view = GetView();
  CView* button = dropButton_->GetView();
  CView* label = label_->GetView();
  const int insetX = view->GetAlignOffsetX();
  const int insetY = view->GetAlignOffsetY();

  button->SetPosition(view->GetWidth() - 3 * insetX - button->GetWidth(),
                      (view->GetHeight() - button->GetHeight()) / 2 - insetY);
  label->SetSize(std::max(button->GetX() - label->GetX(), 0), std::max(view->GetHeight() - 2 * insetY, 0));
  list_->GetView()->SetWidth(view->GetWidth());
}

// ---- The value.

void CComboBox::SetValueRecord(GuiValueRecord record) {
  CControl::SetValueRecord(std::move(record));
  if (open_) FillList();
}

void CComboBox::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  if (open_) list_->SetBoundData(GetBoundData());

  const auto* list = GetValueRecord<GuiOptionList>();
  const size_t index = GetValueType() == GUI_VALUE_OPTION ? GetBoundData().Number() : 0;
  // A fixed text is shown also where no option is offered.
  if (list && (index < list->options.size() || list->fixedText)) ShowChosenOption(*list, index);
}

void CComboBox::ShowChosenOption(const GuiOptionList& list, size_t index) {
  style.textColor = plainTextColor_;
  style.fill = plainFill_;
  // A fixed text is no option's, and takes no option's colours.
  std::u16string_view text = list.fixedText ? *list.fixedText : list.options[index];

  const auto status = GetValueType() == GUI_VALUE_OPTION ? FindStatusOption(list) : std::nullopt;
  SetStatusDisplay(status && status->active);
  if (statusDisplay_) {
    text = status->text;
    SetInteractionColors(style.textColor, status->color);
  } else if (const auto colored = list.fixedText ? std::nullopt : ParseColoredOption(list.options[index])) {
    text = colored->text;
    SetInteractionColors(style.textColor, colored->textColor);
    style.fill.normal = style.fill.focused = style.fill.hoveredFocused = colored->background;
  }
  label_->SetText(text);
  UpdateStateVisuals();
}

void CComboBox::SetStatusDisplay(bool on) {
  statusDisplay_ = on;
  GetView()->SetDrawShadow(!on);
  GetView()->SetDrawBorder(!on);
  dropButton_->SetState(on ? DisplayState::kHidden : GetState());
}

// Most drop-downs of a setup are never opened, so the rows are made only when they are needed.
void CComboBox::FillList() {
  const auto* list = GetValueRecord<GuiOptionList>();
  list_->SetValueType(GetValueType());
  list_->SetDataKind(GetDataKind());
  list_->SetValueRecord(list ? *list : GuiOptionList{});
}

void CComboBox::SetState(DisplayState state) {
  CResponsiveControl::SetState(state);
  SetStatusDisplay(statusDisplay_);
  dropButton_->GetView()->SetAlpha(IsEnabled() ? kOpaque : kGreyedButtonAlpha);
  if (open_ && !IsEnabled()) Close();
}

void CComboBox::UpdateStateVisuals() {
  // A state that has no text colour of its own does not count.
  const PerState<Argb>& textColor = style.textColor;
  VisualState state = VisualState::kNormal;
  if (GetState() == DisplayState::kDisabled && textColor.disabled != 0) {
    state = VisualState::kDisabled;
  } else if (hovered && textColor.hovered != 0) {
    state = focused ? VisualState::kHoveredFocused : VisualState::kHovered;
  } else if (focused && textColor.focused != 0) {
    state = VisualState::kFocused;
  }
  const bool borrowsHovered = state == VisualState::kHoveredFocused && textColor.hoveredFocused == 0;
  SetTextColorIfGiven(*label_, borrowsHovered ? textColor.hovered : textColor[state]);
  if (style.border[state] != 0) SetBorderColor(style.border[state]);
  if (style.fill[state] != 0) SetFillColor(style.fill[state]);
}

// ---- Opening and closing.

// The combo box stands in a row, and the row in the area that the list must not leave.
bool CComboBox::OpensUpward() const {
  const CView* row = GetView()->GetHandlerAncestor();
  const CView* area = row ? row->GetHandlerAncestor() : nullptr;
  if (!mayOpenUpward_ || !area) return false;

  const GuiRect own = GetView()->GetBounds();
  const int roomAbove = own.top - area->GetBounds().top;
  const int roomBelow = area->GetBounds().bottom - own.bottom;
  return ScaleY(kListGap) + list_->GetView()->GetHeight() > roomBelow && roomAbove > roomBelow;
}

void CComboBox::Open() {
  FillList();
  list_->SetBoundData(GetBoundData());
  list_->ShowSelection();

  CView* list = list_->GetView();
  const int gap = ScaleY(kListGap);
  list->SetPosition(0, OpensUpward() ? -list->GetHeight() - gap : GetView()->GetHeight() + gap);
  list->SetVisible(true);
  list->SetFocusable(true);

  // Above the neighbours of the combo box, and of its row.
  GetView()->BringToFront();
  if (CView* row = GetView()->GetHandlerAncestor()) row->BringToFront();
  open_ = true;
  gTransitionIdle = false;
}

void CComboBox::Close() {
  open_ = false;
  list_->GetView()->SetVisible(false);
  list_->GetView()->SetFocusable(false);

  CView* parent = GetView()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyOrder(parent);
  GetView()->NotifyAncestors(NOTIFY_RESTORE_ORDER);
  GetView()->NotifyAncestors(NOTIFY_DROP_DOWN_CLOSED);
  gTransitionIdle = true;
}

// ---- Input.

void CComboBox::OnButtonEvent(const ControlEvent& event) {
  if (event.code != CTRL_EVENT_ACTIVATE) return;
  if (open_) return Close();
  const auto alive = KeepAlive();
  CGuiApplication::GetInstance().SetFocus(GetView());
  if (!GetView()->IsRemoved()) Open();
}

void CComboBox::OnListEvent(const ControlEvent& event) {
  const auto alive = KeepAlive();
  if (open_) Close();
  if (event.code == CTRL_EVENT_ACTIVATE) FireEvent(event);
}

void CComboBox::OnClick(const PointerEvent&) {
  if (!IsEnabled()) return;
  UpdateStateVisuals();
  open_ ? Close() : Open();
}

void CComboBox::OnPointerUpOutside(const PointerEvent& event) {
  if (!open_ || !event.hit) return;
  if (event.hit != dropButton_->GetView() && !event.hit->IsInside(list_->GetView())) Close();
}

void CComboBox::OnFocusOut() {
  const auto alive = KeepAlive();
  CResponsiveControl::OnFocusOut();
  if (open_) Close();
}

bool CComboBox::OnKeyAction(KeyAction action) {
  const auto alive = KeepAlive();
  if (open_) {
    if (action != KEY_ACTION_LEFT && action != KEY_ACTION_RIGHT) return list_->OnKeyAction(action);
    Close();
    return true;
  }
  if (!IsEnabled()) return CControl::OnKeyAction(action);

  if (action == KEY_ACTION_ENTER) {
    Open();
    return true;
  }
  if (action == KEY_ACTION_PLUS || action == KEY_ACTION_MINUS) {
    FillList();
    list_->SetBoundData(GetBoundData());
    return list_->OnKeyAction(action);
  }
  return CControl::OnKeyAction(action);
}

}  // namespace zentor
