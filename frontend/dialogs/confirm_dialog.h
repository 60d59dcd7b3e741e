// The dialog that asks before something is done. It runs no loop of its own: the answer is acted on
// later, when the user presses a button.
#pragma once

#include <functional>
#include <string>

#include "include/message_record.h"

namespace zentor {

struct ConfirmRequest {
  std::u16string title;
  std::u16string question;
  // The two buttons. One that is left empty closes the dialog, as Esc does.
  std::function<void()> onAccept;
  std::function<void()> onDecline;
};

void ShowConfirmation(ConfirmRequest request);
void ShowConfirmation(const MessageRecord& record, std::function<void()> onAccept,
                      std::function<void()> onDecline = {});

// A message with nothing to decide: either button shows the current page again.
void ShowNotice(const MessageRecord& record);

}  // namespace zentor
