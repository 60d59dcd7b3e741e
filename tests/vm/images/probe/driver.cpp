// The probe's entry as a UEFI driver.
#include "board/board.h"
#include "board/firmware/debug_port.h"
#include "efi/tables.h"
#include "tests/vm/images/probe/probe.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  board::gLogSink = board::WriteToDebugPort;
  return probe::Run(image);
}
