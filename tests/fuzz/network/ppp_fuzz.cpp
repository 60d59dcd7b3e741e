// PPP frames, each behind a length byte. Whatever is sent in answer must be well-formed.
#include <cstdlib>

#include "base/byte_reader.h"
#include "sim/firmware.h"
#include "sim/platform.h"
#include "update/net/ppp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  sim::PowerOn();
  sim::GetPlatform().statusCodes.clear();

  PPPService ppp({}, [](ByteSpan frame) {
    const ByteSpan information = frame.subspan(sizeof(PppProtocol));
    const auto packet = ParsePppPacket({}, information);
    if (!packet || packet->whole.size() != information.size()) std::abort();
  });
  ppp.SetCarrier(true);
  for (ByteReader in(BytesAt(data, size)); !in.AtEnd();) ppp.PPP_Interpret(in.Bytes(in.U8()));
  return 0;
}
