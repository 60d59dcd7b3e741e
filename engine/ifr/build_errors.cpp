#include "engine/ifr/build_errors.h"

#include "efi/protocols/console.h"
#include "efi/tables.h"
#include "engine/post_state.h"

namespace zentor {

void ShowUnrecoverableError(const char16_t* message) {
  constexpr uint64_t kSecondsShown = 20;
  const efi::Status status =
      gPostManager.ShowTimedMessageBox(u" Unrecoverable Error", message, kSecondsShown, nullptr);
  if (Failed(status) && gST->conOut) IgnoreError(gST->conOut->OutputString(gST->conOut, message));
}

}  // namespace zentor
