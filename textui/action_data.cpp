#include "textui/action_data.h"

#include "efi/tables.h"

namespace zentor {
namespace {

constexpr uint64_t kTickPeriod = efi::Milliseconds(100);
constexpr unsigned kKeyWaitMilliseconds = 50;
constexpr unsigned kPollMilliseconds = 5;

}  // namespace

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
  if (queued == QueuedKeys::kDropped) DropQueuedKeys();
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
  for (unsigned waited = 0; waited < milliseconds; waited += kPollMilliseconds) {
    KeyActionRecord read;
    if (Succeeded(ReadKeyRecord(read)) && !read.IsStateChangeOnly()) {
      key = read;
      DropQueuedKeys();
      return EFI_SUCCESS;
    }
    IgnoreError(gBS->Stall(kPollMilliseconds * 1000));
  }
  return EFI_NOT_READY;
}

KeyActionRecord WaitForFreshKey() {
  DropQueuedKeys();
  KeyActionRecord key;
  while (Failed(ReadKeyWithTimeout(key, kKeyWaitMilliseconds))) continue;
  return key;
}

}  // namespace zentor
