#include "sim/keyboard.h"

#include <deque>

#include "sim/clock.h"
#include "sim/firmware.h"

namespace sim {
namespace {

using efi::SimpleTextInput;
using efi::SimpleTextInputEx;

constexpr uint64_t kEmptyReadTime = efi::Milliseconds(10);

std::deque<efi::KeyData> gKeys;
uint8_t gToggleState = efi::kToggleStateValid;

template <typename Protocol>
Status EFIAPI Reset(Protocol*, bool) {
  gKeys.clear();
  return EFI_SUCCESS;
}

Status EFIAPI ReadKeyStrokeEx(SimpleTextInputEx*, efi::KeyData* key) {
  if (gKeys.empty()) {
    Wait(kEmptyReadTime);
    return EFI_NOT_READY;
  }
  *key = gKeys.front();
  gKeys.pop_front();
  return EFI_SUCCESS;
}

Status EFIAPI ReadKeyStroke(SimpleTextInput*, efi::InputKey* key) {
  efi::KeyData data;
  const Status status = ReadKeyStrokeEx(nullptr, &data);
  if (Succeeded(status)) *key = data.key;
  return status;
}

Status EFIAPI SetState(SimpleTextInputEx*, uint8_t* toggleState) {
  gToggleState = *toggleState;
  return EFI_SUCCESS;
}

void EFIAPI SignalIfKeyWaits(efi::EventHandle event, void*) {
  if (!gKeys.empty()) IgnoreError(gBS->SignalEvent(event));
}

SimpleTextInput gInput{Reset, ReadKeyStroke};
SimpleTextInputEx gInputEx{.Reset = Reset, .ReadKeyStrokeEx = ReadKeyStrokeEx, .SetState = SetState};

}  // namespace

void QueueKey(Key key) { gKeys.push_back({key.key, efi::kShiftStateValid | key.modifiers, gToggleState}); }

bool HasQueuedKeys() { return !gKeys.empty(); }

void ProvideKeyboard(efi::SystemTable& table) {
  for (efi::EventHandle* event : {&gInput.waitForKey, &gInputEx.waitForKeyEx}) {
    IgnoreError(gBS->CreateEvent(efi::EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalIfKeyWaits, nullptr, event));
  }
  MustInstall(table.consoleInHandle, SimpleTextInput::kGuid, &gInput);
  MustInstall(table.consoleInHandle, SimpleTextInputEx::kGuid, &gInputEx);
  table.conIn = &gInput;
}

}  // namespace sim
