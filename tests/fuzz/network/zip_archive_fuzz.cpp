// A downloaded archive.
#include "sim/firmware.h"
#include "sim/platform.h"
#include "update/net/zip_archive.h"

// Unpacks each input with UnzipRom after a simulated power-on; an error is ignored, as rejecting
// input is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  sim::PowerOn();
  sim::GetPlatform().statusCodes.clear();

  ZipMember member;
  IgnoreError(UnzipRom(BytesAt(data, size), member));
  return 0;
}
