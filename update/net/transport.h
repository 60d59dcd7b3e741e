// The client's UDP and TCP instances on the firmware's drivers. Every wait polls the driver and ends.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "efi/protocols/tcp4.h"
#include "efi/protocols/udp4.h"
#include "efi/service_child.h"
#include "include/protocols/network_client.h"
#include "update/net/addresses.h"

namespace zentor {

struct Endpoints {
  Ipv4Address station{};
  Ipv4Address mask{};
  Ipv4Address remote{};
  uint16_t remotePort = 0;
};

// The routes that have a gateway; the others lead to the station's own subnet. `config` may be null.
std::vector<efi::Ip4Route> GatewayRoutes(const NetRouteConfig* config);

// A link has a handful of routes; a caller's count beyond that is no table that can be read.
inline bool IsRouteTableInRange(const NetRouteConfig* config) {
  constexpr uint32_t kMaxRoutes = 256;
  return !config || config->routeCount <= kMaxRoutes;
}

// The devices that offer `Protocol`, as the interfaces' DeviceHandle entries return them.
template <typename Protocol>
Status ListDevicesWith(size_t* count, efi::Handle** devices) {
  if (!count || !devices) return EFI_INVALID_PARAMETER;
  return gBS->LocateHandleBuffer(efi::SearchType::kByProtocol, &Protocol::kBindingGuid, nullptr, count,
                                 devices);
}

class Udp4Pack {
 public:
  Status Open(efi::Handle device, efi::Handle agent, const Endpoints& endpoints);
  Status AddRoute(const efi::Ip4Route& route);

  // Both give up with EFI_TIMEOUT after ten seconds.
  Status UDPTransmit(ByteSpan datagram);
  Status UDPReceive(Bytes& datagram);

 private:
  Status Udp4Configure(const Endpoints& endpoints);
  Status Await();

  efi::Udp4Session session_{};
  efi::Udp4Token token_{};
  efi::Completion completion_;
  efi::ServiceChild<efi::Udp4> udp_;
};

// A connection that carries no data: it only shows that the server can be reached.
class Tcp4Pack {
 public:
  Status Open(efi::Handle device, efi::Handle agent, const Endpoints& endpoints);
  Status AddRoute(const efi::Ip4Route& route);
  Status Connect();
  Status Close();

 private:
  Status Tcp4Configure(const Endpoints& endpoints);

  efi::Tcp4CloseToken token_{};
  efi::Completion completion_;
  efi::ServiceChild<efi::Tcp4> tcp_;
};

}  // namespace zentor
