#include "update/net/transport.h"

#include "base/byte_writer.h"
#include "base/ipv4_text.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr uint64_t kUdpTimeout = efi::Seconds(10);

constexpr efi::Tcp4Options kTcpOptions = {
    .receiveBufferSize = 65535,
    .sendBufferSize = 65535,
    .maxSynBackLog = 5,
    .connectionTimeout = 15,
    .dataRetries = 12,
    .finTimeout = 2,
    .timeWaitTimeout = 1,
    .keepAliveProbes = 6,
    .keepAliveTime = 7200,
    .keepAliveInterval = 30,
    .enableNagle = true,
};
// The driver keeps to the times above; this is for one that does not.
constexpr uint64_t kTcpBackstop = efi::Seconds(2 * kTcpOptions.connectionTimeout);

std::string HexDump(ByteSpan bytes) {
  std::string text;
  for (const std::byte byte : bytes) text += Format("%x ", byte);
  return text;
}

}  // namespace

std::vector<efi::Ip4Route> GatewayRoutes(const NetRouteConfig* config) {
  if (!config || !config->routes) return {};
  std::vector<efi::Ip4Route> routes(config->routes, config->routes + config->routeCount);
  std::erase_if(routes, [](const efi::Ip4Route& route) { return route.gateway == Ipv4Address{}; });
  return routes;
}

Status Udp4Pack::Open(efi::Handle device, efi::Handle agent, const Endpoints& endpoints) {
  const Status status = udp_.Create(device, agent);
  if (Failed(status)) return LogIfFailed("Open Udp Protocol Fail Status = %r\n", status);
  return LogIfFailed("Configure UDP4 Instance Fail\n", Udp4Configure(endpoints));
}

Status Udp4Pack::Udp4Configure(const Endpoints& endpoints) {
  efi::Udp4Config config = {
      .acceptBroadcast = true,
      .allowDuplicatePort = true,
      .timeToLive = 64,
      .station = endpoints.station,
      .mask = endpoints.mask,
      .remote = endpoints.remote,
      .remotePort = endpoints.remotePort,
  };
  const Status status = udp_->Configure(udp_.get(), &config);
  if (Failed(status)) return LogIfFailed("UDP Configure Fail\n", status);

  // The driver has chosen our port.
  IgnoreError(udp_->GetModeData(udp_.get(), &config, nullptr, nullptr, nullptr));
  NetLog("DNSptr->Udp4CfgData->StationPort=%d\n", config.stationPort);
  session_ = {endpoints.station, config.stationPort, endpoints.remote, endpoints.remotePort};
  return EFI_SUCCESS;
}

Status Udp4Pack::AddRoute(const efi::Ip4Route& route) {
  return LogIfFailed("Udp Add Route Fail, Status = %r\n",
                     udp_->Routes(udp_.get(), false, &route.subnet, &route.mask, &route.gateway));
}

Status Udp4Pack::Await() {
  const Status status = completion_.Await(udp_.get(), token_, kUdpTimeout);
  // Left queued, the token would be completed in the middle of a later operation.
  if (!completion_.done()) IgnoreError(udp_->Cancel(udp_.get(), &token_));
  return status;
}

Status Udp4Pack::UDPTransmit(ByteSpan datagram) {
  if (!udp_) return EFI_NOT_STARTED;
  NetLog("DNS TransferData = %a\n", HexDump(datagram));
  const auto size = static_cast<uint32_t>(datagram.size());
  efi::Udp4TransmitData data{
      .session = &session_, .size = size, .fragmentCount = 1, .fragment = {size, datagram.data()}};
  completion_.Arm(token_);
  token_.transmit = &data;
  const Status status = udp_->Transmit(udp_.get(), &token_);
  return Failed(status) ? status : Await();
}

Status Udp4Pack::UDPReceive(Bytes& datagram) {
  if (!udp_) return EFI_NOT_STARTED;
  NetLog("UDPReceive()\n");
  completion_.Arm(token_);
  token_.received = nullptr;
  Status status = udp_->Receive(udp_.get(), &token_);
  if (Failed(status)) return LogIfFailed("DNSReceive failed: %r\n", status);
  status = Await();
  if (Failed(status)) return status;
  if (!token_.received) return EFI_DEVICE_ERROR;

  ByteWriter whole;
  for (const efi::Fragment& fragment :
       std::span(&token_.received->fragment, token_.received->fragmentCount)) {
    whole.Append(BytesAt(fragment.data, fragment.size));
  }
  IgnoreError(gBS->SignalEvent(token_.received->recycle));
  datagram = whole.Take();
  return EFI_SUCCESS;
}

Status Tcp4Pack::Open(efi::Handle device, efi::Handle agent, const Endpoints& endpoints) {
  const Status status = tcp_.Create(device, agent);
  if (Failed(status)) return LogIfFailed("Open Tcp Protocol Fail\n", status);
  return LogIfFailed("Configure Instance Fail\n", Tcp4Configure(endpoints));
}

Status Tcp4Pack::Tcp4Configure(const Endpoints& endpoints) {
  NetLog("RemoteAddr = %a \n", Ipv4Text(endpoints.remote));
  NetLog("RemotePort = %d\n", endpoints.remotePort);
  const efi::Tcp4Config config = {
      .timeToLive = 128,
      .accessPoint = {.station = endpoints.station,
                      .mask = endpoints.mask,
                      .remote = endpoints.remote,
                      .remotePort = endpoints.remotePort,
                      .active = true},
      .options = &kTcpOptions,
  };
  return LogIfFailed("TCP Configure Fail\n", tcp_->Configure(tcp_.get(), &config));
}

Status Tcp4Pack::AddRoute(const efi::Ip4Route& route) {
  return LogIfFailed("TCP Add Route Fail, Status = %r\n",
                     tcp_->Routes(tcp_.get(), false, &route.subnet, &route.mask, &route.gateway));
}

Status Tcp4Pack::Connect() {
  completion_.Arm(token_);
  const Status status = tcp_->Connect(tcp_.get(), &token_);
  if (Failed(status)) return LogIfFailed("Connect to Server Fail\n", status);
  return LogIfFailed("Connect to Flag Fail=%r\n", completion_.Await(tcp_.get(), token_, kTcpBackstop));
}

Status Tcp4Pack::Close() {
  if (!tcp_) return EFI_NOT_STARTED;
  completion_.Arm(token_);
  Status status = tcp_->Close(tcp_.get(), &token_);
  if (Succeeded(status)) status = completion_.Await(tcp_.get(), token_, kTcpBackstop);
  return Failed(status) ? status : LogIfFailed("TcpSb->DestroyChild() = %r\n", tcp_.Destroy());
}

}  // namespace zentor
