#include "update/net/http.h"

#include <algorithm>
#include <functional>
#include <new>
#include <string>

#include "base/ipv4_text.h"
#include "base/text.h"
#include "efi/pool.h"
#include "efi/protocols/http.h"
#include "include/protocols/network_platform.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr size_t kMaxPathLength = 127;
constexpr size_t kMaxUrlLength = 199;
constexpr size_t kMaxBodySize = 16 << 20;

Status StatusOf(efi::HttpStatus status) {
  switch (status) {
    case efi::HttpStatus::kOk:
    case efi::HttpStatus::kAccepted: return EFI_SUCCESS;
    case efi::HttpStatus::kNotFound: return EFI_NOT_FOUND;
    default: return EFI_INVALID_PARAMETER;
  }
}

// Takes its copy of a reply's body, which is good for the length of the call.
using BodyReceiver = std::function<Status(ByteSpan body)>;

Status RestSendReceive(const std::u16string& url, std::span<efi::HttpHeader> headers,
                       const BodyReceiver& receive) {
  auto* rest = efi::Locate<efi::Rest>();
  if (!rest) return EFI_NOT_FOUND;
  const auto buffer = efi::AllocateZeroed(kMaxBodySize);
  if (!buffer) return EFI_OUT_OF_RESOURCES;

  efi::HttpRequestLine requestLine{efi::HttpMethod::kGet, url.c_str()};
  efi::HttpMessage request{.request = &requestLine, .headerCount = headers.size(), .headers = headers.data()};
  efi::HttpStatus httpStatus{};
  efi::HttpMessage response{.status = &httpStatus, .bodySize = kMaxBodySize, .body = buffer.get()};
  const Status status = rest->SendReceive(rest, &request, &response);
  NetLog("SendReceive() - %r\n", status);
  if (Failed(status)) return status;

  const efi::PoolPtr<efi::HttpHeader[]> responseHeaders(response.headers);
  for (size_t i = 0; responseHeaders && i < response.headerCount; ++i) {
    NetLog("%s:%s\n", responseHeaders[i].name, responseHeaders[i].value);
  }
  if (response.bodySize > kMaxBodySize) return EFI_BUFFER_TOO_SMALL;
  const Status received = receive(BytesAt(response.body, response.bodySize));
  return Failed(received) ? received : StatusOf(httpStatus);
}

Status Get(std::string_view server, std::string_view path, bool acceptEncoding, const BodyReceiver& receive) {
  const std::u16string url = Format(u"https://%a%a", server, path);
  if (!IsRequestablePath(path) || url.size() > kMaxUrlLength) return EFI_INVALID_PARAMETER;

  const std::string hostIp = Ipv4Text(gServerAddress);
  const std::string host(server);
  std::vector<efi::HttpHeader> headers = {{"HostIP", hostIp.c_str()}, {"Accept", "*/*"}};
  if (acceptEncoding) headers.push_back({"Accept-Encoding", "gzip, deflate"});
  headers.push_back({"Connection", "Keep-Alive"});
  headers.push_back({"Host", host.c_str()});
  return RestSendReceive(url, headers, receive);
}

Status HTTP_AddRoutes(Tcp4Pack& connection, const NetRouteConfig* routes) {
  for (const efi::Ip4Route& route : GatewayRoutes(routes)) {
    if (const Status status = connection.AddRoute(route); Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

Status EFIAPI HTTP_DeviceHandle(ZentorHttpProtocol*, size_t* count, efi::Handle** devices) {
  return LogIfFailed("Locate Handle Buffer = %r\n", ListDevicesWith<efi::Tcp4>(count, devices));
}

Status EFIAPI HTTP_StrToIpv4(const char16_t* text, Ipv4Address* address) {
  if (const auto parsed = ParseIpv4(TextOrEmpty(text)); parsed && address) *address = *parsed;
  return EFI_SUCCESS;
}

Status EFIAPI HTTP_Init(ZentorHttpProtocol* self, HTTPContext** context, const Ipv4Address* station,
                        const Ipv4Address* mask) {
  if (!self || !context || !station || !mask) return EFI_INVALID_PARAMETER;
  *context = new (std::nothrow) HTTPContext(self->imageHandle, *station, *mask);
  return *context ? EFI_SUCCESS : LogIfFailed("Allocate memory fail\n", EFI_OUT_OF_RESOURCES);
}

Status EFIAPI HTTP_Connect(ZentorHttpProtocol*, efi::Handle device, const NetRouteConfig* routes,
                           HTTPContext* context) {
  if (!device) return EFI_ABORTED;
  if (!context || !IsRouteTableInRange(routes)) return EFI_INVALID_PARAMETER;
  return context->Connect(device, routes);
}

Status EFIAPI HTTP_GetIdx(ZentorHttpProtocol*, HTTPContext* context, const char* server, const char* path) {
  return context && server && path ? context->FetchIndex(server, path) : EFI_INVALID_PARAMETER;
}

Status EFIAPI HTTP_Disconnect(ZentorHttpProtocol*, HTTPContext* context) {
  return context ? context->Disconnect() : EFI_INVALID_PARAMETER;
}

}  // namespace

ZentorHttpProtocol gHttpProtocol = {
    .DeviceHandle = HTTP_DeviceHandle,
    .StrToIpv4 = HTTP_StrToIpv4,
    .HTTPInit = HTTP_Init,
    .HTTPConnect = HTTP_Connect,
    .GetIdx = HTTP_GetIdx,
    .Disconnect = HTTP_Disconnect,
    .fileName = u"\\Download.zip",
};

Status ConfigureIP(Ipv4Address station, Ipv4Address mask, std::optional<Ipv4Address> gateway) {
  auto* platform = efi::Locate<ConfigureIpProtocol>();
  if (!platform) return EFI_NOT_FOUND;
  const auto text = [](const Ipv4Address& address) { return Widen(Ipv4Text(address)); };
  const Ipv4Address router = gateway.value_or(Ipv4Address{station[0], station[1], station[2], 1});
  size_t adapter = ConfigureIpProtocol::kAnyAdapter;
  const Status status =
      platform->Configure(ConfigureIpProtocol::kStaticAddress, &adapter, text(station).c_str(),
                          text(mask).c_str(), text(router).c_str(), false, u"");
  NetLog("ConfigureIP() = %r\n", status);
  return status;
}

bool IsRequestablePath(std::string_view path) {
  constexpr unsigned char kDelete = 0x7F;
  return path.size() <= kMaxPathLength &&
         std::ranges::none_of(path, [](unsigned char c) { return c < ' ' || c == kDelete; });
}

Status HttpsGet(std::string_view server, std::string_view path, bool acceptEncoding, Bytes& body) {
  return Get(server, path, acceptEncoding, [&body](ByteSpan received) {
    if (!efi::TryResize(body, received.size())) return EFI_OUT_OF_RESOURCES;
    std::ranges::copy(received, body.begin());
    return EFI_SUCCESS;
  });
}

Status HttpsGet(std::string_view server, std::string_view path, bool acceptEncoding, MutableByteSpan buffer,
                size_t& size) {
  return Get(server, path, acceptEncoding, [buffer, &size](ByteSpan received) {
    size = received.size();
    if (size > buffer.size()) return EFI_BUFFER_TOO_SMALL;
    std::ranges::copy(received, buffer.begin());
    return EFI_SUCCESS;
  });
}

HTTPContext::HTTPContext(efi::Handle agent, Ipv4Address station, Ipv4Address mask)
    : agent_(agent), endpoints_{.station = station, .mask = mask, .remotePort = kHttpPort} {
  NetLog("IpAddress: %a\n", Ipv4Text(station));
  NetLog("MaskAddress: %a\n", Ipv4Text(mask));
  NetLog("GateWay: %a\n", Ipv4Text(gGatewayAddress));
  IgnoreError(ConfigureIP(station, mask, gGatewayAddress));
}

Status HTTPContext::Connect(efi::Handle device, const NetRouteConfig* routes) {
  endpoints_.remote = gServerAddress;
  Status status = probe_.Open(device, agent_, endpoints_);
  if (Failed(status)) return LogIfFailed("Open Tcp4 Protocol Fail\n", status);
  status = HTTP_AddRoutes(probe_, routes);
  if (Failed(status)) return LogIfFailed("HTTP add route table fail\n", status);
  status = probe_.Connect();
  if (Succeeded(status)) NetLog("HTTP Start\n");
  return status;
}

Status HTTPContext::FetchIndex(std::string_view server, std::string_view path) {
  Bytes body;
  const Status status = HttpsGet(server, path, /*acceptEncoding=*/false, body);
  if (Succeeded(status)) index_ = AnalyzeIdx({reinterpret_cast<const char*>(body.data()), body.size()});
  return status;
}

}  // namespace zentor
