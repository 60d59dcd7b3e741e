// The board as an application of the virtual PC's firmware.
#include "board/board.h"
#include "board/firmware/virtual_pc.h"
#include "efi/tables.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  board::StartInVirtualPc();
  IgnoreError(board::PowerOn(board::EmbeddedVolume()));
  board::Halt();
}
