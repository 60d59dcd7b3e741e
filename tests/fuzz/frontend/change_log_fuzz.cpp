// Any bytes as "BiosEventLog": read, and drawn in the Last Modified dialog.
#include "frontend/dialogs/change_review.h"
#include "frontend/favorites.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  static Machine machine;
  [[maybe_unused]] static const bool entered = (SetupUser(machine).EnterSetup(), true);

  // Has to come before the dialog is opened, as that is when the log is read.
  IgnoreError(
      efi::WriteVariable({u"BiosEventLog", kFrontEndVariableGuid}, efi::kNvBsRt, BytesAt(data, size)));
  machine.Call(OpenLastModifiedDialog);
  // Escape closes the dialog, so the next input finds the page free to open it again.
  machine.Press({efi::ScanCode::kEnd, efi::ScanCode::kEscape});
  sim::GetScreen().blits.clear();
  return 0;
}
