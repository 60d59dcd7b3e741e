#include "frontend/password_change.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "engine/config_callbacks.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "include/hdd_security.h"
#include "include/passwords.h"

namespace zentor {
namespace {

bool IsDrivePassword(const ControlRecord& question) { return question.variable == kHddSecurityVariable; }

// Our own passwords are stored encoded; another driver's as it expects them, in the clear.
Bytes StoredForm(const ControlRecord& question, std::u16string_view text) {
  const size_t width = GetQuestionValueWidth(question.question);
  if (IsPasswordQuestion(question)) return EncodePasswordCopy(text, width);
  Bytes field(width);
  const ByteSpan typed = std::as_bytes(std::span(text));
  std::copy_n(typed.begin(), std::min(typed.size(), width), field.begin());
  return field;
}

// Nothing when the password to compare with cannot be read.
std::optional<bool> IsCurrentPassword(const ControlRecord& question, std::u16string_view text) {
  if (IsDrivePassword(question)) {
    const Status check = ValidateHddPassword(question, text, HddPasswordCheck::kUnlock);
    return check == EFI_DEVICE_ERROR ? std::nullopt : std::optional(!Failed(check));
  }
  std::optional<Bytes> stored = ReadControlValue(question);
  if (!stored) return std::nullopt;
  Bytes typed = StoredForm(question, text);
  const bool same = typed == *stored;
  Wipe(typed);
  Wipe(*stored);
  return same;
}

bool FollowsRules(const ControlRecord& question, const PasswordEntry& entry) {
  return entry.fresh == entry.confirmation && entry.fresh.size() >= GetQuestionMinimum(question.question) &&
         entry.fresh.size() <= GetQuestionMaximum(question.question);
}

bool WritePassword(const ControlRecord& question, std::u16string_view text) {
  if (IsDrivePassword(question)) return !Failed(SetHddPasswordFromControl(question, text));
  Bytes field = StoredForm(question, text);
  const bool written = !Failed(SetControlValue(question, field));
  Wipe(field);
  return written;
}

bool StorePassword(const ControlRecord& question, std::u16string_view text) {
  SaveControlOldString(&question, text);
  SaveControlOldValue(&question);
  const bool stored = WritePassword(question, text);
  RefreshHddSecurityPage();
  if (stored && question.hasCallback) IgnoreError(InvokeConfigCallback(question));
  SaveControlOldString(nullptr, {});
  return stored;
}

}  // namespace

PasswordEntry::~PasswordEntry() {
  for (std::u16string* text : {&current, &fresh, &confirmation}) Wipe(*text);
}

std::optional<bool> IsPasswordSet(const ControlRecord& question) {
  if (IsDrivePassword(question)) {
    const Status check = ValidateHddPassword(question, {}, HddPasswordCheck::kIsInstalled);
    return check == EFI_DEVICE_ERROR ? std::nullopt : std::optional(!Failed(check));
  }
  std::optional<Bytes> stored = ReadControlValue(question);
  if (!stored) return std::nullopt;
  const bool set = !IsAllZero(*stored);
  Wipe(*stored);
  return set;
}

PasswordChange ChangePassword(const ControlRecord& question, PasswordEntry& entry) {
  if (IsPasswordQuestion(question)) {
    for (std::u16string* text : {&entry.current, &entry.fresh, &entry.confirmation}) {
      for (char16_t& character : *text) character = ToUpper(character);
    }
  }
  // What cannot be read is neither "no password" nor a wrong one.
  const bool hasCurrent = !entry.current.empty();
  if (hasCurrent) {
    const std::optional<bool> right = IsCurrentPassword(question, entry.current);
    if (!right) return PasswordChange::kUnreadable;
    if (!*right) return PasswordChange::kWrongCurrent;
  } else {
    const std::optional<bool> set = IsPasswordSet(question);
    if (!set) return PasswordChange::kUnreadable;
    if (*set) return PasswordChange::kRuleBroken;
  }

  // A drive takes an empty password as the order to drop its own, without a further question.
  const bool blank = entry.fresh.empty() && entry.confirmation.empty() && !IsDrivePassword(question);
  if (blank && hasCurrent) return PasswordChange::kClearRequested;
  if (!FollowsRules(question, entry)) return PasswordChange::kRuleBroken;
  return !blank && StorePassword(question, entry.fresh) ? PasswordChange::kStored
                                                        : PasswordChange::kNotStored;
}

void ClearPassword(const ControlRecord& question) { StorePassword(question, {}); }

}  // namespace zentor
