#include "textui/memo_control.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "include/string_lookup.h"
#include "textui/text_layout.h"

namespace zentor {

MemoControl::MemoControl() { background = QueryUiColors().background; }

Status MemoControl::Initialize(const ControlRecord& control) {
  if (const Status status = UiControl::Initialize(control); Failed(status)) return status;
  SetString(record.formSet, record.question ? GetTitleStringId(record.question) : record.promptId);
  firstShownLine_ = 0;
  refreshCountdown_ = record.refreshInterval;
  return EFI_SUCCESS;
}

void MemoControl::SetString(efi::HiiHandle strings, uint16_t id) {
  record.formSet = strings;
  stringId_ = id;
  text_.clear();
}

void MemoControl::SetText(std::u16string text) {
  stringId_ = 0;
  text_ = std::move(text);
}

std::u16string MemoControl::Text() const {
  return stringId_ ? GetHiiString(record.formSet, stringId_) : text_;
}

int MemoControl::CountLines() const { return static_cast<int>(WordWrapString(Text(), bounds.width).size()); }

int MemoControl::GetControlHeight(const FrameDescriptor& frame) {
  bounds.width = frame.bounds.width - gScreenLayout.controlMargin - 2;
  return CountLines();
}

Status MemoControl::Draw() {
  if (!IsVisible()) return EFI_UNSUPPORTED;
  const auto lines = WordWrapString(Text(), bounds.width);
  if (lines.empty()) return EFI_OUT_OF_RESOURCES;

  const int count = static_cast<int>(lines.size());
  const bool inHelpFrame = frameType == FrameType::kHelp;
  const bool scrolls = inHelpFrame && count > bounds.height;
  firstShownLine_ = scrolls ? std::min(firstShownLine_, count - bounds.height) : 0;

  const uint8_t colors = (IsGrayedOut() ? kGrayedOutText : foreground) | background;
  const int blanks = bounds.width + (inHelpFrame && !scrolls ? 1 : 0);
  for (int i = 0; i < bounds.height; ++i) {
    DrawRepeated(bounds.column, bounds.row + i, u' ', blanks, colors);
    if (firstShownLine_ + i >= count) continue;
    DrawStringAligned(bounds.column, bounds.column + bounds.width, bounds.row + i, justification_,
                      lines[firstShownLine_ + i], colors);
  }
  MarkOwnRowsDirty();
  if (scrolls) FlushScreenBuffer();
  return EFI_SUCCESS;
}

Status MemoControl::HandleAction(ActionData& action) {
  if (action.type == ActionType::kTimer && record.refreshInterval != 0 && --refreshCountdown_ == 0) {
    refreshCountdown_ = record.refreshInterval;
    return EFI_SUCCESS;
  }
  const KeyAction key = action.Meaning();
  if (frameType == FrameType::kHelp && (key == KEY_ACTION_LETTER_K || key == KEY_ACTION_LETTER_M)) {
    firstShownLine_ = std::max(firstShownLine_ + (key == KEY_ACTION_LETTER_K ? -1 : 1), 0);
    IgnoreError(Draw());
  }
  return EFI_UNSUPPORTED;
}

}  // namespace zentor
