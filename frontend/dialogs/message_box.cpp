/*
 * Puts up a modal question box and turns its outcome into a MessageAnswer. The other forms look up
 * or default their texts and end in GuiMessageBox.
 */
#include "frontend/dialogs/message_box.h"

#include "base/text.h"
#include "frontend/dialogs/dialog_frame.h"
#include "frontend/item_update.h"

namespace zentor {

MessageAnswer GuiMessageBox(std::u16string_view title, std::u16string_view message, MsgBoxType type) {
  // A tree of its own, because a screenshot's message may come up over another box.
  ItemTree tree;
  const ItemAction accept = [](SetupItemData& button) { AnswerModalDialog(button, true); };
  BuildQuestionDialog(tree, title, message, type, accept, CloseDialog);
  // Only the accept button stores a value; the decline button and Esc close the dialog plainly, so
  // the presence of a value is the whole answer.
  if (!RunModalDialog(tree).HasValue()) return MessageAnswer::kDeclined;
  RefreshAfterValueChange();
  return MessageAnswer::kAccepted;
}

MessageAnswer GuiMessageBoxTextId(StringId title, std::u16string_view message, MsgBoxType type) {
  return GuiMessageBox(GetHiiString(title), message, type);
}

MessageAnswer GuiMessageBoxIds(StringId title, StringId message, MsgBoxType type) {
  return GuiMessageBoxTextId(title, GetHiiString(message), type);
}

MessageAnswer ShowConfirmMessage(const MessageRecord& record, MsgBoxType type) {
  return GuiMessageBoxIds(StringId{record.titleId}, StringId{record.messageId}, type);
}

// A null text is shown as an empty one. The status is success even after a decline, which is told
// only through answer.
efi::Status EFIAPI GuiMessageBoxTexts(const char16_t* title, const char16_t* message, MsgBoxType type,
                                      uint8_t* answer) {
  const MessageAnswer given = GuiMessageBox(TextOrEmpty(title), TextOrEmpty(message), type);
  if (answer) *answer = static_cast<uint8_t>(given);
  return EFI_SUCCESS;
}

}  // namespace zentor
