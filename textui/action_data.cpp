#include "textui/action_data.h"

#include <optional>
#include <utility>

#include "efi/tables.h"

namespace zentor {
namespace {

constexpr uint64_t kTickPeriod = efi::Milliseconds(100);
constexpr unsigned kKeyWaitMilliseconds = 50;
constexpr unsigned kPollMilliseconds = 5;

// A key that was read behind the last one and is not one of its repeats.
std::optional<KeyActionRecord> gKeyReadAhead;

// The repeats of a held key that queued up behind it are dropped; a different key or a typed character is
// kept for the next read.
void DropRepeatsOf(const KeyActionRecord& key) {
  for (KeyActionRecord read; Succeeded(ReadKeyRecord(read)) && !read.IsStateChangeOnly();) {
    if (!read.IsDroppableRepeatOf(key)) {
      gKeyReadAhead = read;
      return;
    }
  }
}

}  // namespace

void DropTypedAhead() {
  gKeyReadAhead.reset();
  DropQueuedKeys();
}

KeyAction ActionData::Meaning() const {
  if (type == ActionType::kKey) return MapKeyToAction(key);
  if (type == ActionType::kMouse) return MapPointerToAction(pointer.click);
  return KEY_ACTION_NONE;
}

bool ActionData::Matches(const BoxHotKey& hotKey) const {
  return type == ActionType::kKey && key.scanCode == hotKey.scanCode && key.character == hotKey.character &&
         MatchShiftState(key.shiftState, hotKey.shiftState);
}

ActionSource::ActionSource(QueuedKeys queued)
    : timer_(efi::Event::Timer(efi::TimerDelay::kPeriodic, kTickPeriod, CountTick, this)) {
  if (queued == QueuedKeys::kDropped) DropTypedAhead();
}

void ActionSource::CountTick(efi::EventHandle, void* source) {
  auto* self = static_cast<ActionSource*>(source);
  self->elapsedTicks_ = self->elapsedTicks_ + 1;
}

Status ActionSource::GetAction() {
  if (type != ActionType::kNone) return EFI_SUCCESS;
  if (elapsedTicks_ != 0) {
    ticks = elapsedTicks_;
    elapsedTicks_ = 0;
    type = ActionType::kTimer;
    return EFI_SUCCESS;
  }
  if (Failed(ReadKeyWithTimeout(key, kKeyWaitMilliseconds))) return EFI_UNSUPPORTED;
  type = ActionType::kKey;
  return EFI_SUCCESS;
}

bool ActionSource::Next() {
  Clear();
  return Succeeded(GetAction());
}

bool IsLockOrModifierKey(const KeyActionRecord& key) {
  constexpr uint32_t kCapsLockKey = 31;
  constexpr uint32_t kNumLockKey = 85;
  constexpr uint32_t kScrollLockKey = 103;
  return (key.scanCode == 0 && key.character == 0) || key.physicalKey == kCapsLockKey ||
         key.physicalKey == kNumLockKey || key.physicalKey == kScrollLockKey;
}

Status ReadKeyWithTimeout(KeyActionRecord& key, unsigned milliseconds) {
  if (gKeyReadAhead) {
    key = *std::exchange(gKeyReadAhead, std::nullopt);
    DropRepeatsOf(key);
    return EFI_SUCCESS;
  }
  for (unsigned waited = 0; waited < milliseconds; waited += kPollMilliseconds) {
    KeyActionRecord read;
    if (Succeeded(ReadKeyRecord(read)) && !read.IsStateChangeOnly()) {
      key = read;
      DropRepeatsOf(key);
      return EFI_SUCCESS;
    }
    IgnoreError(gBS->Stall(kPollMilliseconds * 1000));
  }
  return EFI_NOT_READY;
}

KeyActionRecord WaitForFreshKey() {
  DropTypedAhead();
  KeyActionRecord key;
  while (Failed(ReadKeyWithTimeout(key, kKeyWaitMilliseconds))) continue;
  return key;
}

}  // namespace zentor
