#include "engine/events.h"

#include "efi/handles.h"

namespace zentor {

void SignalProtocolEvent(const efi::Guid& milestone) {
  efi::Handle handle = nullptr;
  if (Failed(efi::Install(handle, milestone, nullptr))) return;
  IgnoreError(gBS->UninstallProtocolInterface(handle, &milestone, nullptr));
}

}  // namespace zentor
