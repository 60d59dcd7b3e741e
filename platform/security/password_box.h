// The text window in which a password is typed, for the system's passwords and the drives' alike. An
// outside UI provider takes over each step. It polls, so it works at any task priority.
#pragma once

#include <string>

#include "base/text.h"
#include "efi/types.h"
#include "include/string_id.h"

namespace zentor {

// Typed text that leaves no trace in memory.
struct SecretText {
  SecretText() = default;
  SecretText(const SecretText&) = delete;
  ~SecretText() { Wipe(text); }

  std::u16string text;
};

// A place in the window; OpenPasswordBox gives that of the input line.
struct PasswordLine {
  int column = 0;
  int row = 0;

  PasswordLine Above() const { return {column, row - 1}; }
  PasswordLine Below() const { return {column, row + 1}; }
};

enum class MessageWait { kNone, kForEnter };

// `titleId` is one of the program's own strings, or kNoHiiString.
PasswordLine OpenPasswordBox(uint16_t titleId, int width);

void ShowPasswordMessage(int width, StringId message, PasswordLine line, MessageWait wait);

// EFI_ABORTED, with an empty text, on Esc.
efi::Status ReadPasswordText(SecretText& typed, size_t maxLength, PasswordLine line);

// The width of one of the program's strings.
int MessageColumns(StringId message);

// Handles the POST hot keys that are waiting, and drops all other keys, before a prompt opens.
void DrainKeysBeforePrompt();

// Swallows keys until the machine is switched off.
[[noreturn]] void HaltForWrongPassword();

}  // namespace zentor
