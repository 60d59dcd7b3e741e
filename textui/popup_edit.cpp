#include "textui/popup_edit.h"

#include <algorithm>

#include "base/text.h"
#include "efi/protocols/console.h"
#include "efi/tables.h"
#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "include/string_lookup.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr int kFreeColumns = 10;
constexpr char16_t kMask = u'*';

bool IsPrintableAscii(char16_t character) { return character >= u' ' && character <= u'~'; }

}  // namespace

PopupEdit::~PopupEdit() {
  Wipe(text_);
  Wipe(backup_);
}

Status PopupEdit::Initialize(const ControlRecord& control) {
  if (const Status status = PopupWindow::Initialize(control); Failed(status)) return status;
  SetTitle(GetHiiString(record.formSet, GetQuestionPromptId(record.question)));
  SetMaxLength(static_cast<uint16_t>(GetQuestionMaximum(record.question)));

  const int wanted = std::max(TextColumns(title()), maxLength_) + 4;
  bounds.width = std::clamp(ScreenColumns() - kFreeColumns, 1, wanted);
  const int extraTitleRows = (wanted - 1) / bounds.width;
  bounds.height = extraTitleRows + FieldRows() + 2;
  SaveScreen();
  return EFI_SUCCESS;
}

void PopupEdit::SetText(std::u16string_view text) {
  Wipe(text_);
  text_ = maxLength_ > 0 ? text.substr(0, maxLength_) : text;
}

void PopupEdit::SetMaxLength(int length) {
  maxLength_ = length;
  if (text_.size() > static_cast<size_t>(length)) text_.resize(length);
  // A string that grew while a secret is typed would leave copies of it in freed memory.
  text_.reserve(length);
}

std::u16string PopupEdit::ShownText() const { return masked_ ? std::u16string(text_.size(), kMask) : text_; }

void PopupEdit::PlaceCursor(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}

void PopupEdit::ShowCursor() const {
  auto* console = gST->conOut;
  if (!console) return;
  IgnoreError(console->SetAttribute(console, attribute()));
  IgnoreError(console->SetCursorPosition(console, cursorColumn_, cursorRow_));
  IgnoreError(console->EnableCursor(console, true));
}

Status PopupEdit::Draw() {
  IgnoreError(PopupWindow::Draw());
  const int fieldWidth = bounds.width - 2;
  auto lines = WordWrapString(ShownText(), fieldWidth);
  if (lines.empty() || TextColumns(lines.back()) >= fieldWidth) lines.emplace_back();

  // Wrapping can take more rows than the field has; the end of the text is what is being typed.
  const int count = static_cast<int>(lines.size());
  int row = bounds.row + bounds.height - 1 - FieldRows();
  for (int i = std::max(count - FieldRows(), 0); i < count; ++i, ++row) {
    PlaceCursor(bounds.column + 1 + DrawString(bounds.column + 1, row, lines[i], attribute()), row);
  }
  return EFI_SUCCESS;
}

void PopupEdit::BeginChange() {
  if (!active) backup_ = text_;
  active = true;
}

void PopupEdit::Type(const KeyActionRecord& key) {
  if (key.character == 0 && IsLockOrModifierKey(key)) return;
  const bool allowed = IsPrintableAscii(key.character) || (key.character != 0 && !masked_);
  if (!allowed || text_.size() >= static_cast<size_t>(maxLength_)) return InvokeHook(HOOK_INVALID_INPUT);
  BeginChange();
  text_ += key.character;
}

void PopupEdit::Accept() {
  active = false;
  const ControlCallbackData result{.variable = record.variable,
                                   .offset = record.question ? GetQuestionVarOffset(record) : 0,
                                   .value = std::as_bytes(std::span(text_))};
  Notify(&result);
}

void PopupEdit::Cancel() {
  if (active) SetText(backup_);
  active = false;
  Notify(nullptr);
}

Status PopupEdit::HandleAction(ActionData& action) {
  if (IsClickOutside(action)) {
    Cancel();
    return Draw();
  }
  if (action.type != ActionType::kKey) return EFI_UNSUPPORTED;
  switch (action.Meaning()) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_RIGHT:
    case KEY_ACTION_UP:
    case KEY_ACTION_DOWN:
    case KEY_ACTION_TAB:
    case KEY_ACTION_SHIFT_TAB: break;
    case KEY_ACTION_ENTER: Accept(); break;
    case KEY_ACTION_ESC: Cancel(); break;
    case KEY_ACTION_BACKSPACE:
      if (text_.empty()) break;
      BeginChange();
      text_.pop_back();
      break;
    default: Type(action.key);
  }
  return Draw();
}

}  // namespace zentor
