#include "frontend/dialogs/message_box.h"

#include "base/text.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/item_update.h"

namespace zentor {
namespace {

ConfirmButtons ButtonsOf(MsgBoxType type) {
  if (type == MsgBoxType::kOk) return ConfirmButtons::kOk;
  return type == MsgBoxType::kYesNo ? ConfirmButtons::kYesNo : ConfirmButtons::kOkCancel;
}

}  // namespace

MessageAnswer GuiMessageBox(std::u16string_view title, std::u16string_view message, MsgBoxType type) {
  if (!AskModally(std::u16string(title), std::u16string(message), ButtonsOf(type)))
    return MessageAnswer::kDeclined;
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

efi::Status EFIAPI GuiMessageBoxTexts(const char16_t* title, const char16_t* message, MsgBoxType type,
                                      uint8_t* answer) {
  const MessageAnswer given = GuiMessageBox(TextOrEmpty(title), TextOrEmpty(message), type);
  if (answer) *answer = static_cast<uint8_t>(given);
  return EFI_SUCCESS;
}

}  // namespace zentor
