/*
 * Finds out whether a boot or setup password is needed, asks for it and turns the accepted one
 * into an access level. CheckBootPassword and CheckSetupPassword both return early once
 * gAccessLevel is set, so one accepted password serves for both. Otherwise RequirePassword lets
 * the UI provider check, or runs PromptSystemPassword, and halts the machine when no level comes
 * of it. The stored passwords are read through ReadEngineSetupData, where an all-zero field means
 * that none is set.
 */
#include "include/passwords.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/string_ids.h"
#include "efi/protocols/status_code.h"
#include "efi/variables.h"
#include "engine/engine_service.h"
#include "engine/events.h"
#include "engine/hooks.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/setup_variables.h"
#include "platform/security/password_box.h"
#include "textui/screen_buffer.h"

namespace zentor {

AccessLevel gAccessLevel = ACCESS_LEVEL_NONE;

namespace {

constexpr efi::VariableName kCheckUserPassword{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

constexpr Guid kPromptOpenedMilestone = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr Guid kUserAcceptedMilestone = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr Guid kAdminAcceptedMilestone = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr Guid kEveryTryFailedMilestone = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr Guid kPromptEndedMilestone = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

constexpr uint32_t kPasswordPromptCode = 0x03051006;
constexpr uint32_t kInvalidPasswordCode = 0x03051001;

constexpr uint64_t kTries = 3;
// Both stored fields are compared with buffers of this size, so adminPassword must not be longer
// than userPassword.
constexpr size_t kFieldSize = sizeof(EngineSetupData::userPassword);

// Cuts a longer text and fills a shorter one with zeros: "AB" in 8 bytes is 41 00 42 00 00 00 00
// 00.
Bytes PaddedText(std::u16string_view text, size_t size) {
  Bytes field(size);
  const ByteSpan bytes = std::as_bytes(std::span(text));
  std::copy_n(bytes.begin(), std::min(size, bytes.size()), field.begin());
  return field;
}

// Factory tools store a password as plain upper-case text, so a field may hold either form.
AccessLevel LevelOfPassword(std::u16string& text) {
  // An empty text would give an all-zero plain field, which equals the field of a password that is
  // not set.
  if (text.empty()) return ACCESS_LEVEL_NONE;
  // The encoded form keeps the case as typed, so it is made before the loop turns the text to
  // upper case in place.
  Bytes encoded = EncodePasswordCopy(text, kFieldSize);
  for (char16_t& character : text) character = ToUpper(character);
  Bytes plain = PaddedText(text, kFieldSize);
  const auto matches = [&](ByteSpan field) {
    return std::equal(field.begin(), field.end(), encoded.begin()) ||
           std::equal(field.begin(), field.end(), plain.begin());
  };

  // A password that cannot be read matches nothing.
  const std::optional<EngineSetupData> stored = ReadEngineSetupData();
  AccessLevel level = ACCESS_LEVEL_NONE;
  if (stored && matches(stored->adminPassword)) {
    level = ACCESS_LEVEL_ADMIN;
  } else if (stored && matches(stored->userPassword)) {
    // Without an administrator password the user password opens everything. The administrator's is
    // compared first, so when both are the same the higher level wins.
    level = IsAllZero(stored->adminPassword) ? ACCESS_LEVEL_ADMIN : ACCESS_LEVEL_USER;
  }
  Wipe(plain);
  Wipe(encoded);
  return level;
}

AccessLevel AskUntilAccepted(bool unverifiable) {
  int width = std::max<int>(MessageColumns(StringId::kInvalidPassword), kMaxPasswordLength);
  if (unverifiable) width = std::max(width, MessageColumns(StringId::kStoredPasswordUnreadable));
  const PasswordLine line = OpenPasswordBox(static_cast<uint16_t>(StringId::kEnterPassword), width);
  // Said at once and for good: no entry can be checked.
  if (unverifiable)
    ShowPasswordMessage(width, StringId::kStoredPasswordUnreadable, line.Below(), MessageWait::kNone);
  for (uint64_t left = kTries; left > 0;) {
    SecretText typed;
    // Esc uses up no try. Any other failure leaves the text empty, which LevelOfPassword refuses,
    // so it counts as a wrong entry.
    if (ReadPasswordText(typed, kMaxPasswordLength, line) == EFI_ABORTED) continue;
    if (const AccessLevel level = LevelOfPassword(typed.text); level != ACCESS_LEVEL_NONE) return level;
    --left;
    // After the last wrong entry nothing waits for Enter: the message stays up while
    // RequirePassword halts.
    ShowPasswordMessage(width, StringId::kInvalidPassword, line,
                        left ? MessageWait::kForEnter : MessageWait::kNone);
  }
  return ACCESS_LEVEL_NONE;
}

void PromptSystemPassword(bool unverifiable) {
  SignalProtocolEvent(kPromptOpenedMilestone);
  efi::ReportStatusCode(efi::kProgressCode, kPasswordPromptCode);
  DrainKeysBeforePrompt();
  const auto screen = SaveScreenBuffer();

  const AccessLevel level = AskUntilAccepted(unverifiable);
  if (level == ACCESS_LEVEL_NONE) {
    SignalProtocolEvent(kEveryTryFailedMilestone);
    efi::ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, kInvalidPasswordCode);
  } else {
    ClearScreenBuffer();
    FlushScreenBuffer();
    // This sets gAccessLevel, which RequirePassword looks at next; a refused write of the variable
    // does not lock the user out.
    IgnoreError(SetAccessLevel(level));
    SignalProtocolEvent(level == ACCESS_LEVEL_ADMIN ? kAdminAcceptedMilestone : kUserAcceptedMilestone);
  }
  SignalProtocolEvent(kPromptEndedMilestone);
  // The POST messages so far come back when their screen is next drawn.
  if (screen) gActiveScreen = *screen;
}

// A provider's own check would compare with a password that nobody could read; our prompt, drawn through
// the provider's steps, says so and accepts nothing.
void RequirePassword(PasswordCheckMode mode, const InstalledPasswords& installed) {
  auto* provider = ConnectUiProvider();
  if (provider && !installed.unreadable) {
    uint64_t tries = kTries;
    gAccessLevel = static_cast<AccessLevel>(provider->CheckPassword(mode, &tries, nullptr));
  } else {
    PromptSystemPassword(installed.unreadable);
  }
  if (gAccessLevel == ACCESS_LEVEL_NONE) HaltForWrongPassword();
}

// Other firmware's demand that cannot be read is taken as made.
bool IsBootPasswordDemanded() {
  const PlatformStatusProtocol* platform = gPlatformStatusProtocol;
  // The variable is read only when skipBootPassword is set and forceBootPassword is not 1; in
  // other cases the password is demanded straight away.
  if (!platform || platform->skipBootPassword == 0 || platform->forceBootPassword == 1) return true;
  const efi::Stored<Bytes> demand = efi::ReadStored(kCheckUserPassword);
  return demand.unreadable() || (demand.found() && !IsAllZero(demand.value()));
}

}  // namespace

std::optional<EngineSetupData> ReadEngineSetupData() {
  Bytes value = GetCachedVariableCopy(kEngineSetupVariable);
  if (value.size() != sizeof(EngineSetupData)) {
    efi::Stored<Bytes> stored = ReadStoredByIndex(kEngineSetupVariable);
    if (stored.unreadable()) return std::nullopt;
    value = stored.found() ? std::move(stored.value()) : Bytes();
  }
  // A missing variable becomes all zeros, that is, no passwords. A shorter one is filled with
  // zeros and a longer one cut, so the copy below stays within the value.
  value.resize(sizeof(EngineSetupData));
  EngineSetupData data;
  std::memcpy(&data, value.data(), sizeof data);
  Wipe(value);
  return data;
}

InstalledPasswords GetInstalledPasswords() {
  const std::optional<EngineSetupData> data = ReadEngineSetupData();
  // Both count as set, so that the checks ask for a password instead of letting everyone in.
  if (!data) return {.user = true, .admin = true, .unreadable = true};
  return {.user = !IsAllZero(data->userPassword), .admin = !IsAllZero(data->adminPassword)};
}

Bytes EncodePasswordCopy(std::u16string_view text, size_t size) {
  Bytes field = PaddedText(text, size);
  // An empty field stays all zeros, since an encoded one could read as a password that is set.
  if (!IsAllZero(field)) RunPasswordEncodeHook(field);
  return field;
}

bool IsPasswordQuestionSet(const ControlRecord& control) { return !IsAllZero(GetControlValue(control)); }

// Setup's forms read the level that setup holds, whatever the store keeps; the variable is tried once more
// so that the store says the same after a single refusal.
Status SetAccessLevel(AccessLevel level) {
  gAccessLevel = level;
  if (level == ACCESS_LEVEL_NONE) return EFI_SUCCESS;
  Status status = EFI_SUCCESS;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A lasting variable of this name, left by the operating system, would refuse the write and be believed.
    IgnoreError(efi::DeleteVariable(variables::kSystemAccess));
    // Holds 1 for the user and 0 for the administrator.
    status = efi::WriteValue<uint8_t>(variables::kSystemAccess, efi::kBootServiceAccess,
                                      level == ACCESS_LEVEL_USER);
    if (!Failed(status)) break;
  }
  return status;
}

bool CheckUserPasswordOnPost() { return IsBootPasswordDemanded() && CheckBootPassword(); }

bool CheckBootPassword() {
  if (gAccessLevel != ACCESS_LEVEL_NONE) return false;
  const InstalledPasswords installed = GetInstalledPasswords();
  // An administrator password alone does not stop the boot.
  if (!installed.user) return false;
  RequirePassword(PasswordCheckMode::kBoot, installed);
  return true;
}

void CheckSetupPassword() {
  if (gAccessLevel != ACCESS_LEVEL_NONE) return;
  if (const InstalledPasswords installed = GetInstalledPasswords(); installed.admin) {
    RequirePassword(PasswordCheckMode::kSetupEntry, installed);
  } else {
    // Without an administrator password setup opens with full rights, even when a user password is
    // set.
    IgnoreError(SetAccessLevel(ACCESS_LEVEL_ADMIN));
  }
}

}  // namespace zentor
