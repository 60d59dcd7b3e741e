// The update server's index file.
#include "sim/firmware.h"
#include "sim/platform.h"
#include "update/net/update_index.h"

// Runs AnalyzeIdx on each raw input after a simulated power-on, with status codes from earlier
// inputs cleared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  sim::PowerOn();
  sim::GetPlatform().statusCodes.clear();

  AnalyzeIdx({reinterpret_cast<const char*>(data), size});
  return 0;
}
