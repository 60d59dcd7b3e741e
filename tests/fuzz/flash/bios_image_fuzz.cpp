// Any bytes as a BIOS image file: the capsule, volume, section and LZMA readers, and then the board's flash
// driver, which relies on what they have checked. The same bytes as one volume that holds a raw section
// where it lies, as logos and fonts are found.
#include "base/firmware_file_system.h"
#include "board/flash_driver.h"
#include "include/protocols/bios_flash.h"
#include "sim/firmware.h"
#include "update/flash_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  [[maybe_unused]] static const bool started = (sim::PowerOn(), board::InstallFlashDriver(), true);
  Bytes file = ToBytes(BytesAt(data, size));
  IgnoreError(LoadFlashDriverFromImage(file));
  if (const auto raw = FindRawSectionInVolume(file, kFlashDriverFile)) {
    if (raw->data() < file.data() || raw->data() + raw->size() > file.data() + file.size()) std::abort();
  }
  return 0;
}
