#include "textui/ui_control.h"

#include "engine/ifr/conditions.h"
#include "include/string_lookup.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

// A control that stands for no statement has no conditions.
ConditionState StateOf(const ControlRecord& record) {
  return record.question ? GetControlConditionState(record) : ConditionState::kNone;
}

}  // namespace

Status UiControl::Initialize(const ControlRecord& control) {
  // The menu bar and the exit items are the program's own, and come from no form.
  const bool hasStatement = control.question || control.formSet == kOwnHiiHandle;
  if (!hasStatement || !control.shown) return EFI_UNSUPPORTED;
  record = control;
  return EFI_SUCCESS;
}

Status UiControl::SetFocus(bool focus) {
  if (focus && StateOf(record) != ConditionState::kNone) return EFI_UNSUPPORTED;
  focused = focus;
  return EFI_SUCCESS;
}

void UiControl::SetPosition(int column, int row) {
  bounds.column = column;
  bounds.row = row;
}

void UiControl::SetDimensions(int width, int height) {
  bounds.width = width;
  bounds.height = height;
}

void UiControl::SetAttributes(uint8_t newForeground, uint8_t newBackground) {
  if (newForeground != 0) foreground = newForeground;
  if (newBackground != 0) background = newBackground;
}

bool UiControl::IsVisible() const {
  const ConditionState state = StateOf(record);
  return state == ConditionState::kNone || state == ConditionState::kGrayedOut;
}

bool UiControl::IsGrayedOut() const { return StateOf(record) == ConditionState::kGrayedOut; }

void UiControl::MarkOwnRowsDirty() const { MarkRowsDirty(bounds.row, bounds.row + bounds.height); }

}  // namespace zentor
