/*
 * Edits text and password questions in a popup that runs its own input loop until the user accepts
 * or cancels. A string is checked against its length limits, padded and written back. A password
 * first needs its state known: an installed one must be entered correctly before a new one is
 * asked for and repeated. Results with three outcomes keep "could not be read" apart from yes and
 * no, so that a failed read never passes for a missing or wrong password.
 */
#include "textui/setup/text_question_controls.h"

#include "base/byte_writer.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "engine/config_callbacks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "textui/popup_edit.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr uint8_t kYesButton = 0;

// False when the user cancels.
bool RunEditLoop(PopupEdit& popup) {
  // Unset while the user is still typing. The callback sets true when it gets data and false when
  // it gets null.
  std::optional<bool> accepted;
  popup.SetCallback([&accepted](UiObject&, const ControlCallbackData* data) { accepted = data != nullptr; });
  const auto show = [&popup] {
    IgnoreError(popup.Draw());
    FlushScreenBuffer();
    // The cursor is shown last, after the drawn popup has reached the screen.
    popup.ShowCursor();
  };
  show();
  for (ActionSource input; !accepted;) {
    if (input.Next() && popup.HandleAction(input) == EFI_SUCCESS) show();
  }
  return *accepted;
}

bool FitsLimits(const ControlRecord& control, std::u16string_view text) {
  // Both limits are included and count characters, not bytes: limits of 3 and 8 accept three to
  // eight characters.
  return text.size() >= GetQuestionMinimum(control.question) &&
         text.size() <= GetQuestionMaximum(control.question);
}

std::optional<std::u16string> PromptStringEdit(const ControlRecord& control) {
  PopupEdit popup;
  if (Failed(popup.Initialize(control))) return std::nullopt;
  popup.SetText(GetControlText(control));
  // An accepted empty text is still a value, and so differs from a cancelled edit.
  return RunEditLoop(popup) ? std::optional(popup.text()) : std::nullopt;
}

}  // namespace

int StringControl::GetControlHeight(const FrameDescriptor& frame) {
  return std::max(SetupControl::GetControlHeight(frame), CountLines(GetControlText(record), ValueWidth()));
}

void StringControl::DrawContent() {
  if (IsUnreadable()) return DrawUnreadable(false);
  DrawPrompt(Colors());
  const std::u16string text = GetControlText(record);
  DrawText(ValueColumn(), ValueWidth(), bounds.height > 1 ? text : Ellipsize(text, ValueWidth()), Colors());
}

Status StringControl::OnInput(ActionData&, KeyAction meaning) {
  if (meaning != KEY_ACTION_ENTER) return EFI_UNSUPPORTED;
  const std::optional<std::u16string> text = PromptStringEdit(record);
  // Cancelling writes nothing and still counts as handled.
  if (!text) return EFI_SUCCESS;
  if (!FitsLimits(record, *text)) {
    ShowError(Confirmation::kInvalidInputRange);
    return EFI_ABORTED;
  }
  Bytes value = ByteWriter().Utf16(*text).Take();
  // Brings the text to the question's full width: "abc" takes 6 bytes, and a 20-byte question adds
  // 14 more.
  value.resize(GetQuestionValueWidth(record.question));
  return Failed(WriteBack(value)) ? EFI_ABORTED : EFI_SUCCESS;
}

class PasswordControl::Secret {
 public:
  // Wiping in the destructor covers each early return of the functions that hold a password.
  ~Secret() { Wipe(text); }

  std::u16string text;
};

bool PasswordControl::Ask(StringId title, Secret& answer) const {
  PopupEdit popup;
  if (Failed(popup.Initialize(record))) return false;
  const std::u16string titleText = GetHiiString(title);
  constexpr int kTitleMargins = 6;
  // Widens the popup for a long title: 30 columns of text need a popup of at least 36.
  popup.SetDimensions(std::max(popup.bounds.width, TextColumns(titleText) + kTitleMargins),
                      popup.bounds.height);
  popup.SetTitle(titleText);
  popup.SetMasked(true);
  if (!RunEditLoop(popup)) return false;
  answer.text = popup.text();
  // Password questions ignore case, so "Abc1" is handled as "ABC1" both when it is checked and
  // when it is set. Other passwords keep their case.
  if (IsPasswordQuestion(record)) {
    for (char16_t& character : answer.text) character = ToUpper(character);
  }
  return true;
}

std::optional<bool> PasswordControl::IsInstalled() const {
  const Status drive = ValidateHddPassword(record, {}, HddPasswordCheck::kIsInstalled);
  if (drive == EFI_DEVICE_ERROR) return std::nullopt;
  // EFI_NOT_FOUND means that no drive answers for this question, so the stored variable decides.
  // Any other status is the drive's own answer.
  if (drive != EFI_NOT_FOUND) return Succeeded(drive);
  const std::optional<Bytes> stored = ReadControlValue(record);
  // A stored value of nothing but zeros counts as no password.
  return stored ? std::optional(!IsAllZero(*stored)) : std::nullopt;
}

std::optional<bool> PasswordControl::CheckPasswordInput(std::u16string_view text) const {
  const Status drive = ValidateHddPassword(record, text, HddPasswordCheck::kUnlock);
  if (drive == EFI_DEVICE_ERROR) return std::nullopt;
  if (drive != EFI_NOT_FOUND) return Succeeded(drive);
  const std::optional<Bytes> stored = ReadControlValue(record);
  if (!stored) return std::nullopt;
  // The stored text is held in a temporary Secret, so that this copy is wiped after the comparison
  // too.
  if (!IsPasswordQuestion(record)) return text == Secret{GetControlText(record)}.text;
  // The typed text is encoded to the question's width and compared with the stored bytes, so the
  // stored password is never decoded.
  return EncodePasswordCopy(text, GetQuestionValueWidth(record.question)) == *stored;
}

void PasswordControl::ShowUnreadable() const {
  const bool drive = record.variable == kHddSecurityVariable;
  ShowMessageBoxById({.titleId = static_cast<uint16_t>(StringId::kError),
                      .messageId = static_cast<uint16_t>(drive ? StringId::kDriveStateUnreadable
                                                               : StringId::kUnreadablePasswordKept)},
                     MsgBoxType::kOk);
}

bool PasswordControl::VerifyCurrent() const {
  Secret current;
  if (!Ask(StringId::kEnterCurrentPassword, current)) return false;
  const std::optional<bool> right = CheckPasswordInput(current.text);
  // An unset result is not equal to true, so an unreadable password falls through to its own
  // message below.
  if (right == true) return true;
  if (!right) {
    ShowUnreadable();
  } else {
    ShowError(Confirmation::kInvalidPassword);
  }
  return false;
}

bool PasswordControl::AskForNew(bool installed, Secret& password) const {
  if (!Ask(StringId::kCreateNewPassword, password)) return false;
  // An empty entry over an installed password asks to clear it, and skips the length limits and
  // the repetition. With none installed, an empty entry has to pass the limits like any other.
  if (installed && password.text.empty()) {
    return ShowMessageBoxById(ConfirmRecord(Confirmation::kClearOldPassword), MsgBoxType::kYesNo) ==
           kYesButton;
  }
  if (!FitsLimits(record, password.text)) {
    ShowError(Confirmation::kInvalidInputRange);
    return false;
  }
  Secret repeated;
  if (!Ask(StringId::kConfirmNewPassword, repeated)) return false;
  if (repeated.text != password.text) ShowError(Confirmation::kInvalidPassword);
  return repeated.text == password.text;
}

Status PasswordControl::OnInput(ActionData&, KeyAction meaning) {
  if (meaning != KEY_ACTION_ENTER) return EFI_UNSUPPORTED;
  // One that cannot be read may well be installed: nothing can be changed now.
  const std::optional<bool> installed = IsInstalled();
  if (!installed) {
    ShowUnreadable();
    return EFI_SUCCESS;
  }
  Secret password;
  // The order matters: with a password installed, the new one is asked for only after the current
  // one has been confirmed. Cancelling or failing at either stage writes nothing.
  if ((*installed && !VerifyCurrent()) || !AskForNew(*installed, password)) return EFI_SUCCESS;
  SaveControlOldString(&record, password.text);
  // The bytes are a view of the local text, two per character and without padding, so "ABCD" gives
  // 8. The text must outlive this call and is wiped on return.
  IgnoreError(WriteBack(std::as_bytes(std::span(password.text))));
  return EFI_SUCCESS;
}

}  // namespace zentor
