#include "engine/post_keys.h"

#include <optional>
#include <utility>

#include "data/string_ids.h"
#include "efi/event.h"
#include "engine/console.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "include/boot_manager.h"

namespace zentor {

std::vector<BoardHotKeyMatcher> gBoardHotKeyMatchers;

namespace {

using efi::ScanCode;

constexpr uint64_t kPostKeyPeriod = efi::Milliseconds(500);

efi::Event gPostKeyTimer;
bool gBootMenuNoticeShown = false;

// None when nothing is queued or only a change of state was reported.
std::optional<KeyActionRecord> ReadStruckKey() {
  KeyActionRecord key;
  if (Failed(ReadKeyRecord(key)) || key.IsStateChangeOnly()) return std::nullopt;
  return key;
}

// A key that is held down repeats, and counts once. Not every keyboard reports the release that ends a
// press, so a different key ends it too and is the next to count.
std::optional<KeyActionRecord> KeyAfterRepeats(const KeyActionRecord& key) {
  for (KeyActionRecord record; Succeeded(ReadKeyRecord(record));) {
    if (record.IsStateChangeOnly()) return ReadStruckKey();
    if (!record.IsSameKeyAs(key)) return record;
  }
  return std::nullopt;
}

bool IsUnmodified(const KeyActionRecord& key, ScanCode scanCode, char16_t character = 0) {
  return key.Is(scanCode) && key.character == character && MatchShiftState(key.shiftState, 0);
}

// The Delete key of the numeric pad reads as a full stop while Num Lock is on.
bool IsSetupKey(const KeyActionRecord& key) {
  return IsUnmodified(key, ScanCode::kDelete) || IsUnmodified(key, ScanCode::kF2) ||
         IsUnmodified(key, ScanCode::kNone, u'.');
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuNoticeShown, true)) {
    IgnoreError(gPostManager.DisplayPostMessage(GetHiiString(StringId::kEnteringBootMenu).c_str()));
  }
  gBootFlowValue = BootFlow::kBootMenu;
}

const BootHotKeyRecord* FindBootHotKey(const KeyActionRecord& key) {
  for (const BootHotKeyRecord& hotKey : gBootHotKeys) {
    if (hotKey.character == key.character && hotKey.scanCode == key.scanCode &&
        MatchShiftState(key.shiftState, hotKey.shiftState)) {
      return &hotKey;
    }
  }
  return nullptr;
}

bool MatchBoardHotKey(const KeyActionRecord& key) {
  for (BoardHotKeyMatcher matcher : gBoardHotKeyMatchers) {
    if (const BootFlowCallback callback = matcher(key.scanCode, key.character, key.shiftState)) {
      SetBoardHotKeyCallback(callback);
      return true;
    }
  }
  return false;
}

void HandlePostKey(const KeyActionRecord& key) {
  if (IsSetupKey(key)) {
    gEnterSetup = true;
  } else if (IsUnmodified(key, ScanCode::kF8)) {
    RequestBootMenu();
  } else if (const BootHotKeyRecord* hotKey = FindBootHotKey(key)) {
    gBootFlowValue = BootFlow::kHotKeyOption;
    gPresetBootOption = hotKey->bootOption;
  } else if (MatchBoardHotKey(key)) {
    gBootFlowValue = BootFlow::kBoardHotKey;
  } else if (gQuietBoot && key.character == u'\t' && key.Is(ScanCode::kNone)) {
    gQuietBoot = false;
    RemoveLogoFromScreen();
    InvokeHook(HOOK_QUIET_BOOT_EXITED);
    DrawPostScreen();
  }
}

bool HasChosenWhereToGo() { return gEnterSetup || gBootFlowValue != BootFlow::kNormal; }

}  // namespace

void CheckPostHotKeys() {
  if (!gST->conIn || HasChosenWhereToGo()) return;
  std::optional<KeyActionRecord> next = ReadStruckKey();
  // The first key that chooses where the start goes stands, as it does across polls.
  while (next && !HasChosenWhereToGo()) {
    const KeyActionRecord key = *next;
    next = KeyAfterRepeats(key);
    HandlePostKey(key);
  }
}

efi::Event PollPostKeysEvery(uint64_t period) {
  return efi::Event::Timer(efi::TimerDelay::kPeriodic, period,
                           [](efi::EventHandle, void*) EFIAPI { PollPostKeysHook(); });
}

void StartPostKeyTimer() {
  if (gPostKeyTimer) return;
  gPostKeyTimer = PollPostKeysEvery(kPostKeyPeriod);
  gPostKeyTimer.Signal();
}

void ClosePostTimer() { gPostKeyTimer.Close(); }

}  // namespace zentor
