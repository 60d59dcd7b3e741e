#include "textui/msg_box.h"

#include <algorithm>

#include "base/format.h"
#include "data/string_ids.h"
#include "engine/post_state.h"
#include "include/post_screen.h"
#include "include/string_lookup.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr int kMaxWidth = 45;
constexpr int kMinWidthWithButtons = 14;
constexpr int kMaxLabelColumns = 10;
constexpr int kRowsAroundMessage = 4;
constexpr int kButtonRows = 2;
constexpr int kEscapeButton = 1;
constexpr int kWhole = 100;  // percent
// A type's low bits name its buttons; the bits above them, its justification.
constexpr uint8_t kButtonsMask = 0x0F;

uint8_t ColorsOf(uint16_t style) {
  switch (style) {
    case kMsgBoxStyleNote: return kBlueText | kLightGreyBackground;
    case kMsgBoxStyleSuccess: return kWhiteText | kGreenBackground;
    case kMsgBoxStyleWarning:
    case kMsgBoxStyleError: return kWhiteText | kRedBackground;
    case kMsgBoxStyleDisabled:
    case kMsgBoxStyleLight: return kWhiteText | kLightGreyBackground;
    default: return kWhiteText | kBlueBackground;
  }
}

Justification JustificationOf(MsgBoxType type) {
  const auto justification = static_cast<Justification>(static_cast<uint8_t>(type) >> 4);
  return justification <= Justification::kRight ? justification : Justification::kCentre;
}

std::vector<std::u16string> LabelsOf(const MsgBoxContent& content) {
  switch (ButtonsOf(content.type)) {
    case MsgBoxType::kNone:
    case MsgBoxType::kProgress: return {};
    case MsgBoxType::kOkCancel: return {GetHiiString(StringId::kOk), GetHiiString(StringId::kCancel)};
    case MsgBoxType::kYesNo: return {GetHiiString(StringId::kYes), GetHiiString(StringId::kNo)};
    case MsgBoxType::kCustom: {
      std::vector<std::u16string> labels;
      for (const uint16_t id : content.buttonIds) labels.push_back(GetHiiString(kOwnHiiHandle, id));
      return labels;
    }
    default: return {GetHiiString(StringId::kOk)};
  }
}

// The bar uses as many of its cells as make for even steps, until it is full.
int FilledCells(int percent, int cells) {
  if (percent == kWhole) return cells;
  int steps = std::max(cells, 1);
  while (kWhole % steps > 2) --steps;
  const int percentPerCell = kWhole / steps;
  return std::min((percent + percentPerCell - 1) / percentPerCell, cells);
}

}  // namespace

MsgBoxType ButtonsOf(MsgBoxType type) {
  return static_cast<MsgBoxType>(static_cast<uint8_t>(type) & kButtonsMask);
}

MsgBox::MsgBox(const MsgBoxContent& content)
    : kind_(ButtonsOf(content.type)), labels_(LabelsOf(content)), text_(content.text) {
  const uint8_t colors = ColorsOf(content.style);
  SetAttributes(colors & kForegroundMask, colors & kBackgroundMask);
  SetTitle(content.title);
  body_.SetAttributes(foreground, background);
  body_.SetText(content.message);
  body_.SetJustification(JustificationOf(content.type));
  Measure(content);

  if (gPostStatus == PostStatus::kGraphicalSetup) SaveScreen();
  if (gPostStatus == PostStatus::kBooting) {
    ClearGraphicsScreen();
    ClearScreenBuffer();
  }
}

void MsgBox::Measure(const MsgBoxContent& content) {
  int width = std::max(WidestLineColumns(content.message), TextColumns(content.title)) + 4;
  if (!text_.empty()) width = std::max(width, TextColumns(text_) + 8);
  if (HasButtons()) width = std::max(width, kMinWidthWithButtons);
  width = std::min(width, kMaxWidth);

  // The buttons stay on the screen, however long the message is.
  const int otherRows = kRowsAroundMessage + (kind_ == MsgBoxType::kNone ? 0 : kButtonRows);
  body_.bounds.width = width - 2;
  const int lines = std::min(body_.CountLines(), ScreenRows() - 1 - otherRows);
  body_.SetDimensions(width - 2, lines + 1);
  SetDimensions(width, lines + otherRows);
}

void MsgBox::SetPercent(size_t percent) { percent_ = static_cast<int>(std::min<size_t>(percent, kWhole)); }

Status MsgBox::Draw() {
  IgnoreError(PopupWindow::Draw());
  const int bottom = bounds.row + bounds.height - 1;
  if (kind_ != MsgBoxType::kNone) DrawSeparator(bounds.column, bottom - kButtonRows, bounds.width);
  if (kind_ == MsgBoxType::kProgress) DrawProgress(bottom - 1);
  DrawButtons(bottom - 1);
  body_.SetPosition(bounds.column + 1, bounds.row + 2);
  IgnoreError(body_.Draw());
  if (!HasButtons() && !text_.empty()) DrawText(text_, bottom);
  FlushScreenBuffer();
  return EFI_SUCCESS;
}

int MsgBox::ButtonColumn(int index, int labelColumns) const {
  const int count = static_cast<int>(labels_.size());
  if (kind_ == MsgBoxType::kCustom) {
    const int slot = bounds.width / count;
    return index * slot + (slot - labelColumns + 1) / 2;
  }
  return count == 1 ? bounds.width / 2 : (index + 1) * (bounds.width / 3) - 2;
}

void MsgBox::DrawButtons(int row) const {
  const int count = static_cast<int>(labels_.size());
  for (int i = 0; i < count; ++i) {
    // Two columns of a slot stay free, so that no label touches the frame or its neighbour.
    const int room = kind_ == MsgBoxType::kCustom ? bounds.width / count - 2 : kMaxLabelColumns;
    const std::u16string_view label = CutToWidth(labels_[i], std::min(room, kMaxLabelColumns));
    DrawString(bounds.column + ButtonColumn(i, TextColumns(label)), row, label,
               i == selected_ ? kWhiteText : attribute());
  }
}

void MsgBox::DrawProgress(int row) const {
  DrawRepeated(bounds.column + 1, row, kFullBlock, FilledCells(percent_, bounds.width - 2),
               kCyanText | background);
  DrawStringAligned(bounds.column, bounds.column + bounds.width, row - 1, Justification::kCentre,
                    Format(u"%d%%", percent_), kKeepAttribute);
}

void MsgBox::Choose(int button) {
  selected_ = button;
  const ControlCallbackData result{.selection = static_cast<uint16_t>(button)};
  Notify(&result);
}

Status MsgBox::HandleAction(ActionData& action) {
  if (action.type != ActionType::kKey) return EFI_UNSUPPORTED;
  switch (action.Meaning()) {
    case KEY_ACTION_LEFT: selected_ = std::max(selected_ - 1, 0); return Draw();
    case KEY_ACTION_RIGHT:
      if (selected_ + 1 < static_cast<int>(labels_.size())) ++selected_;
      return Draw();
    case KEY_ACTION_ENTER:
      if (kind_ != MsgBoxType::kNone) Choose(selected_);
      return EFI_SUCCESS;
    case KEY_ACTION_ESC:
      action.Clear();
      Choose(kEscapeButton);
      return EFI_SUCCESS;
    default: return EFI_SUCCESS;
  }
}

}  // namespace zentor
