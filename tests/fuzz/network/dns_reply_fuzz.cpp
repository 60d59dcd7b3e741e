// A reply to a query for "a.bc".
#include "sim/firmware.h"
#include "sim/platform.h"
#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  sim::PowerOn();
  sim::GetPlatform().statusCodes.clear();

  DNS_CheckResponse(*DNS_BuildQuery(0x1234, "a.bc"), BytesAt(data, size));
  return 0;
}
