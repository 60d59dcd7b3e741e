#include "update/net/dns.h"

#include <new>

#include "base/ipv4_text.h"
#include "data/settings.h"
#include "update/net/dns_message.h"
#include "update/net/net_log.h"
#include "update/net/net_random.h"

namespace zentor {
namespace {

constexpr uint16_t kDnsPort = 53;

Status DNS_AddRoutes(Udp4Pack& udp, const NetRouteConfig* routes) {
  for (const efi::Ip4Route& route : GatewayRoutes(routes)) {
    gGatewayAddress = route.gateway;
    if (const Status status = udp.AddRoute(route); Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

Status EFIAPI DNS_DeviceHandle(ZentorDnsProtocol*, size_t* count, efi::Handle** devices) {
  return LogIfFailed("DNS : Locate Handle Buffer = %r\n", ListDevicesWith<efi::Udp4>(count, devices));
}

Status EFIAPI DNS_Init(ZentorDnsProtocol* self, DNSContext** context, const Ipv4Address* mask) {
  if (!self || !context || !mask) return EFI_INVALID_PARAMETER;
  NetLog("DNS Init Start\n");
  *context = new (std::nothrow) DNSContext(self->imageHandle, *mask);
  return *context ? EFI_SUCCESS : LogIfFailed("Allocate memory fail\n", EFI_OUT_OF_RESOURCES);
}

Status EFIAPI DNS_Connect(ZentorDnsProtocol*, efi::Handle device, const NetRouteConfig* routes,
                          DNSContext* context) {
  if (!device) return EFI_ABORTED;
  if (!context || !IsRouteTableInRange(routes)) return EFI_INVALID_PARAMETER;
  return context->Connect(device, routes);
}

Status EFIAPI DNS_GetIPbyName(ZentorDnsProtocol*, DNSContext* context, const char* name) {
  return context && name ? context->Resolve(name) : EFI_INVALID_PARAMETER;
}

Status EFIAPI DNS_GetIdxIPbyName(ZentorDnsProtocol*, DNSContext* context) {
  return context ? context->Resolve(kIndexServerName) : EFI_INVALID_PARAMETER;
}

}  // namespace

ZentorDnsProtocol gDnsProtocol = {
    .DNSDeviceHandle = DNS_DeviceHandle,
    .DNSInit = DNS_Init,
    .DNSConnect = DNS_Connect,
    .GetIPbyName = DNS_GetIPbyName,
    .GetIdxIPbyName = DNS_GetIdxIPbyName,
};

DNSContext::DNSContext(efi::Handle agent, Ipv4Address mask)
    : agent_(agent),
      endpoints_{
          .station = gDnsStationAddress, .mask = mask, .remote = gDnsServerAddress, .remotePort = kDnsPort} {}

Status DNSContext::Connect(efi::Handle device, const NetRouteConfig* routes) {
  const Status status = udp_.Open(device, agent_, endpoints_);
  if (Failed(status)) return LogIfFailed("Open Udp4 Protocol Fail\n", status);
  return LogIfFailed("DNS add route table fail\n", DNS_AddRoutes(udp_, routes));
}

Status DNSContext::Resolve(std::string_view name) {
  const auto transactionId = static_cast<uint16_t>(NetRandom());
  NetLog("DNS_GetIPbyName TransactionID = %X\n", transactionId);
  const auto query = DNS_BuildQuery(transactionId, name);
  if (!query) return EFI_INVALID_PARAMETER;
  Status status = udp_.UDPTransmit(*query);
  if (Failed(status)) return LogIfFailed("DNSTransmit Fail\n", status);

  NetLog("DNS Receive\n");
  Bytes reply;
  status = udp_.UDPReceive(reply);
  if (Failed(status)) return LogIfFailed("DNS Receive Fail: %r\n", status);

  const auto address = DNS_CheckResponse(*query, reply);
  if (!address) return kDnsNoAddress;
  gServerAddress = *address;
  NetLog("RemoteIP = %a\n", Ipv4Text(gServerAddress));
  return EFI_SUCCESS;
}

}  // namespace zentor
