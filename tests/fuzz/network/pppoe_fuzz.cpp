// Ethernet frames, each behind a length byte: one arrives for every frame that the station sends, through
// discovery and into the session.
#include "base/byte_reader.h"
#include "sim/firmware.h"
#include "sim/network.h"
#include "sim/platform.h"
#include "tests/support/machine.h"
#include "update/net/pppoe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  sim::PowerOn();
  sim::GetPlatform().statusCodes.clear();

  static sim::Adapter& adapter = sim::AddAdapter();
  ByteReader in(BytesAt(data, size));
  adapter.frames.clear();
  adapter.onFrame = [&in](ByteSpan) { adapter.Deliver(ToBytes(in.Bytes(in.U8()))); };

  const efi::Handle device = efi::HandlesWith(efi::ManagedNetwork::kBindingGuid).front();
  Machine machine;
  machine.Call([device] {
    PPPOEService service({});
    Ipv4Address station{};
    Ipv4Address dnsServer{};
    if (Succeeded(service.Open(device, device)) && Succeeded(service.Discover()))
      IgnoreError(service.EstablishSession(station, dnsServer));
    IgnoreError(service.Stop());
  });
  machine.RunFor(efi::Milliseconds(10));  // For the frames that are still on their way.
  return 0;
}
