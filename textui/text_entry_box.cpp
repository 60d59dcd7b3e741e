// The post manager's text-entry box in its text-mode form: a window of labelled one-line fields.
#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "base/text.h"
#include "efi/protocols/console.h"
#include "efi/tables.h"
#include "include/post_boxes.h"
#include "include/string_lookup.h"
#include "textui/popup_edit.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

// Drawn as: label [text   ]. Its position is that of the opening bracket.
class TextEntryField : public PopupEdit {
 public:
  TextEntryField(efi::HiiHandle strings, const TextEntryItem& item)
      : label_(GetHiiString(strings, item.labelId)) {
    SetMaxLength(item.maxLength);
    SetMasked(item.masked != 0);
    SetText({item.text, std::find(item.text, item.text + item.maxLength, u'\0')});
  }

  int LabelColumns() const { return TextColumns(label_); }

  Status Draw() override {
    const uint8_t frameColors = focused ? kWhiteText | background : attribute();
    const uint8_t textColors = focused ? kWhiteText : attribute();
    const int textColumn = bounds.column + 1;
    DrawString(bounds.column - 2 - LabelColumns(), bounds.row, label_, frameColors);
    DrawString(bounds.column, bounds.row, u"[", frameColors);
    DrawRepeated(textColumn, bounds.row, u' ', maxLength(), textColors);
    DrawString(textColumn + maxLength(), bounds.row, u"]", frameColors);
    const std::u16string text = ShownText();
    PlaceCursor(textColumn + DrawString(textColumn, bounds.row, CutToWidth(text, maxLength()), textColors),
                bounds.row);
    return EFI_SUCCESS;
  }

 private:
  std::u16string label_;
};

class TextEntryBox : public PopupWindow {
 public:
  TextEntryBox(efi::HiiHandle strings, std::u16string title, std::span<TextEntryItem> items,
               TextEntryFilter filter)
      : items_(items), filter_(filter) {
    SetTitle(std::move(title));
    UseFooterStyle();
    for (const TextEntryItem& item : items)
      fields_.push_back(std::make_unique<TextEntryField>(strings, item));
    LayOut();
  }

  bool FitsScreen() const { return bounds.width <= ScreenColumns() - 2 && bounds.height <= ScreenRows() - 2; }

  Status Draw() override {
    IgnoreError(PopupWindow::Draw());
    for (int i = 0; i <= LastField(); ++i) {
      fields_[i]->focused = i == current_;
      fields_[i]->SetPosition(bounds.column + fieldOffset_, bounds.row + 1 + i);
      IgnoreError(fields_[i]->Draw());
    }
    return EFI_SUCCESS;
  }

  Status RunTextEntryLoop() {
    SaveScreen();
    ActionSource input;
    std::optional<Status> result;
    while (!result) {
      IgnoreError(Draw());
      FlushScreenBuffer();
      fields_[current_]->ShowCursor();
      while (!input.Next() || input.type != ActionType::kKey) continue;
      result = HandleKey(input);
    }
    if (Succeeded(*result)) CopyTextsBack();
    return *result;
  }

 private:
  int LastField() const { return static_cast<int>(fields_.size()) - 1; }

  void LayOut() {
    int label = 0;
    int text = 0;
    for (const auto& field : fields_) label = std::max(label, field->LabelColumns());
    for (const TextEntryItem& item : items_) text = std::max<int>(text, item.maxLength);
    int width = label + text + 12;
    fieldOffset_ = label + 6;
    if (TextColumns(title()) > width) {
      width = TextColumns(title()) + 8;
      fieldOffset_ = label + (width - text - label - 2) / 2;
    }
    SetDimensions(width, static_cast<int>(fields_.size()) + 2);
  }

  bool Accepts(char16_t character) const {
    if (character < u' ') return false;
    switch (items_[current_].kind) {
      case TextEntryKind::kDigits: return IsDigit(character);
      case TextEntryKind::kLetters: return IsLetter(character);
      case TextEntryKind::kLettersAndDigits: return IsDigit(character) || IsLetter(character);
      case TextEntryKind::kFiltered:
        return !filter_ || filter_(current_, character, fields_[current_]->text().c_str()) != 0;
      default: return true;
    }
  }

  // The box's result, once it has one.
  std::optional<Status> HandleKey(ActionData& action) {
    switch (const KeyAction meaning = action.Meaning()) {
      case KEY_ACTION_ESC: return EFI_ABORTED;
      case KEY_ACTION_ENTER:
        if (current_ == LastField()) return EFI_SUCCESS;
        [[fallthrough]];
      case KEY_ACTION_DOWN:
      case KEY_ACTION_TAB: current_ = std::min(current_ + 1, LastField()); break;
      case KEY_ACTION_UP: current_ = std::max(current_ - 1, 0); break;
      case KEY_ACTION_HOME: current_ = 0; break;
      case KEY_ACTION_END: current_ = LastField(); break;
      default:
        if (meaning == KEY_ACTION_BACKSPACE || Accepts(action.key.character)) {
          IgnoreError(fields_[current_]->HandleAction(action));
        }
    }
    return std::nullopt;
  }

  void CopyTextsBack() const {
    for (size_t i = 0; i < items_.size(); ++i) {
      const std::u16string& text = fields_[i]->text();
      std::copy_n(text.c_str(), text.size() + 1, items_[i].text);
    }
  }

  std::span<TextEntryItem> items_;
  TextEntryFilter filter_;
  std::vector<std::unique_ptr<TextEntryField>> fields_;
  int fieldOffset_ = 0;
  int current_ = 0;
};

Status RunBox(efi::HiiHandle strings, std::u16string title, std::span<TextEntryItem> items,
              TextEntryFilter filter) {
  TextEntryBox box(strings, std::move(title), items, filter);
  return box.FitsScreen() ? box.RunTextEntryLoop() : EFI_UNSUPPORTED;
}

}  // namespace

Status ShowTextEntryBox(efi::HiiHandle strings, uint16_t titleId, TextEntryItem* items, uint16_t count,
                        TextEntryFilter filter) {
  if (!strings || !items || count == 0) return EFI_INVALID_PARAMETER;
  const efi::TplGuard lowered(TPL_APPLICATION);
  auto title = titleId == kNoHiiString ? std::nullopt : FindHiiString(strings, titleId);
  if (!title) return EFI_UNSUPPORTED;
  if (std::any_of(items, items + count,
                  [](const TextEntryItem& item) { return !item.text || !item.maxLength; })) {
    return EFI_INVALID_PARAMETER;
  }

  efi::SimpleTextOutput* console = gST->conOut;
  if (!console) return EFI_NOT_READY;
  const bool cursorWasVisible = console->mode->cursorVisible != 0;
  const Status status = RunBox(strings, std::move(*title), {items, count}, filter);
  IgnoreError(console->EnableCursor(console, cursorWasVisible));
  return status;
}

}  // namespace zentor
