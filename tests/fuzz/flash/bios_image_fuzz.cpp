// Any bytes as a BIOS image file: the capsule, volume, section and LZMA readers, and then the board's flash
// driver, which relies on what they have checked.
#include "board/flash_driver.h"
#include "sim/firmware.h"
#include "update/flash_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  [[maybe_unused]] static const bool started = (sim::PowerOn(), board::InstallFlashDriver(), true);
  Bytes file = ToBytes(BytesAt(data, size));
  IgnoreError(LoadFlashDriverFromImage(file));
  return 0;
}
