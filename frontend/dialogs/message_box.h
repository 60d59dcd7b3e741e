// The modal message box of the graphical setup. Each call returns once the user has answered and the
// current page is back on screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "efi/types.h"
#include "include/message_record.h"
#include "include/protocols/post_manager.h"

namespace zentor {

// The values are those that the post manager reports to other drivers.
enum class MessageAnswer : uint8_t {
  kAccepted = 0,  // "Ok" or "Yes".
  kDeclined = 1,  // "Cancel", "No" or Esc.
};

// kOk has one button, kYesNo has "Yes" and "No", every other type "Ok" and "Cancel".
MessageAnswer GuiMessageBox(std::u16string_view title, std::u16string_view message,
                            MsgBoxType type = MsgBoxType::kOk);
MessageAnswer GuiMessageBoxTextId(StringId title, std::u16string_view message,
                                  MsgBoxType type = MsgBoxType::kOk);
MessageAnswer GuiMessageBoxIds(StringId title, StringId message, MsgBoxType type = MsgBoxType::kOk);

// The record's ids are always looked up in the program's own strings.
MessageAnswer ShowConfirmMessage(const MessageRecord& record, MsgBoxType type);

// The post manager's info box while the graphical setup runs. Any of the pointers may be null.
efi::Status EFIAPI GuiMessageBoxTexts(const char16_t* title, const char16_t* message, MsgBoxType type,
                                      uint8_t* answer);

}  // namespace zentor
