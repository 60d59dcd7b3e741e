#include "platform/boot/shell_watch.h"

#include <vector>

#include "base/bytes.h"
#include "efi/event.h"
#include "efi/protocols/console.h"
#include "include/post_screen.h"

namespace zentor {
namespace {

constexpr Guid kShellProtocols[] = {
    "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
    "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid,
};
constexpr size_t kShellTextMode = 3;

std::vector<efi::Event> gShellWatch;

void EFIAPI OnShellProtocolInstalled(efi::EventHandle, void*) {
  StopWatchingForShell();
  ClearBgrtDisplayedStatus();
  ClearGraphicsScreen();
  if (efi::SimpleTextOutput* console = gST->conOut) {
    IgnoreError(console->ClearScreen(console));
    IgnoreError(console->EnableCursor(console, true));
    IgnoreError(console->SetMode(console, kShellTextMode));
  }
}

}  // namespace

void WatchForShellStart() {
  StopWatchingForShell();
  for (const Guid& protocol : kShellProtocols) {
    gShellWatch.push_back(efi::Event::OnProtocol(protocol, TPL_CALLBACK, OnShellProtocolInstalled));
  }
}

void StopWatchingForShell() { gShellWatch.clear(); }

}  // namespace zentor
