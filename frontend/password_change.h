// The rules for replacing the password behind a password question, and storing the new one: in the value
// cache, or on the drive.
#pragma once

#include <optional>
#include <string>

namespace zentor {

struct ControlRecord;

// What the user typed; wiped when it goes.
struct PasswordEntry {
  ~PasswordEntry();

  std::u16string current;
  std::u16string fresh;
  std::u16string confirmation;
};

enum class PasswordChange {
  kNotStored,  // the entry was in order, but the drive or the cache did not take it
  kStored,
  kClearRequested,  // the right password and no new one: nothing has been changed yet
  kRuleBroken,      // a wrong length, a confirmation that differs, or the current password left out
  kWrongCurrent,
  kUnreadable,  // the password to compare with, or whether there is one, cannot be read: nothing changed
};

// Nothing when that cannot be read.
std::optional<bool> IsPasswordSet(const ControlRecord& question);
PasswordChange ChangePassword(const ControlRecord& question, PasswordEntry& entry);
void ClearPassword(const ControlRecord& question);

}  // namespace zentor
