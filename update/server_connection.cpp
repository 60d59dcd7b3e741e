#include "update/server_connection.h"

#include <algorithm>

#include "base/ipv4_text.h"
#include "base/text.h"
#include "data/settings.h"
#include "efi/variables.h"
#include "platform/board/board_services.h"
#include "update/net/cable.h"
#include "update/net/dns.h"
#include "update/net/download.h"
#include "update/net/http.h"
#include "update/net/net_log.h"
#include "update/net/pppoe.h"

namespace zentor {
namespace {

constexpr efi::VariableName kPreviewFlag{u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr Ipv4Address kPointToPointMask = {255, 255, 255, 255};
constexpr int kMaxLookUps = 3;

efi::Handle gNetworkProtocolHandle = nullptr;

const char* ServerName(bool preview) { return preview ? kFirstUpdateServer : kSecondUpdateServer; }

template <typename Protocol>
void InstallAndOpen(Protocol& protocol) {
  void* opened = nullptr;
  IgnoreError(efi::Install(gNetworkProtocolHandle, protocol));
  IgnoreError(gBS->OpenProtocol(gNetworkProtocolHandle, &Protocol::kGuid, &opened, gImageHandle,
                                gNetworkProtocolHandle, efi::kOpenByDriver));
  if constexpr (requires { protocol.imageHandle; }) protocol.imageHandle = gImageHandle;
  if constexpr (requires { protocol.controllerHandle; }) protocol.controllerHandle = gNetworkProtocolHandle;
}

void InstallNetworkProtocols() {
  if (gNetworkProtocolHandle) return;
  InstallAndOpen(gDnsProtocol);
  InstallAndOpen(gHttpProtocol);
  InstallAndOpen(gPppoeProtocol);
  InstallAndOpen(gCableProtocol);
  InstallAndOpen(gDownloadProtocol);
}

template <typename Protocol>
std::vector<efi::Handle> DevicesOf(Protocol& protocol, ListDevicesEntry<Protocol> list) {
  size_t count = 0;
  efi::PoolPtr<efi::Handle[]> devices;
  if (Failed(list(&protocol, &count, efi::Receive(devices)))) return {};
  return {devices.get(), devices.get() + count};
}

// Null when the list is shorter, which the interfaces refuse.
efi::Handle DeviceAt(const std::vector<efi::Handle>& devices, size_t index) {
  return index < devices.size() ? devices[index] : nullptr;
}

// A second adapter is tried only on a board with exactly two.
size_t AdaptersToTry(size_t present) { return present == 2 ? 2 : std::min<size_t>(present, 1); }

Ipv4Address PublicResolver() { return ParseIpv4(Widen(kPublicResolver)).value_or(Ipv4Address{}); }

void CopyLoginText(std::u16string_view text, std::span<char> field) {
  std::ranges::transform(text.substr(0, PPPOEConfig::kMaxLoginLength), field.begin(),
                         [](char16_t c) { return static_cast<char>(c); });
}

}  // namespace

// A flag that cannot be read counts as absent: it only chooses which updates are listed.
ServerConnection::ServerConnection()
    : preview_(efi::ReadStoredValue<uint8_t>(kPreviewFlag).OrWhenAbsent(1).value_or(1) == 1) {
  InstallNetworkProtocols();
  gGatewayAddress = {};
}

ServerConnection::~ServerConnection() {
  if (gHttpProtocol.context == http_.get()) gHttpProtocol.context = gDownloadProtocol.context = nullptr;
  if (leased_) IgnoreError(gCableProtocol.Stop(&gCableProtocol));
  if (pppoe_) IgnoreError(gPppoeProtocol.Stop(&gPppoeProtocol, pppoe_.get()));
}

std::unique_ptr<ServerConnection> ServerConnection::ByDhcp() {
  auto connection = std::make_unique<ServerConnection>();
  if (!connection->LeaseAddresses() || !connection->ConnectToUpdateServer()) return nullptr;
  return connection;
}

std::unique_ptr<ServerConnection> ServerConnection::ByPppoe(std::u16string_view account,
                                                            std::u16string_view password) {
  auto connection = std::make_unique<ServerConnection>();
  PPPOEConfig config{};
  CopyLoginText(account, config.loginName);
  CopyLoginText(password, config.loginPassword);
  const bool linked = connection->DialIn(config);
  Wipe(std::as_writable_bytes(std::span(config.loginPassword)));
  if (!linked || !connection->ConnectToUpdateServer()) return nullptr;
  return connection;
}

std::unique_ptr<ServerConnection> ServerConnection::ByFixedIp(const LinkAddresses& addresses) {
  const size_t adapters = efi::HandlesWith<efi::Ip4Config>().size();
  if (adapters == 0) NetLog("Locate Handle Buffer support Ip4 Config = %r\n", EFI_NOT_FOUND);
  for (size_t adapter = 0; adapter < AdaptersToTry(adapters); ++adapter) {
    auto connection = std::make_unique<ServerConnection>();
    connection->adapter_ = adapter;
    if (connection->UseAddresses(addresses) && connection->ConnectToUpdateServer()) return connection;
  }
  return nullptr;
}

bool ServerConnection::LeaseAddresses() {
  const auto devices = DevicesOf(gCableProtocol, gCableProtocol.DeviceHandle);
  for (adapter_ = 0; adapter_ < AdaptersToTry(devices.size()); ++adapter_) {
    if (Failed(gCableProtocol.Start(&gCableProtocol, devices[adapter_], &routeConfig_))) continue;
    leased_ = true;
    routeTable_.reset(routeConfig_.routes);
    addresses_ = {.station = routeConfig_.station, .mask = routeConfig_.mask, .dnsServer = PublicResolver()};
    return true;
  }
  return false;
}

bool ServerConnection::DialIn(const PPPOEConfig& config) {
  ZentorPppoeProtocol& pppoe = gPppoeProtocol;
  const auto devices = DevicesOf(pppoe, pppoe.DeviceHandle);
  addresses_.mask = kPointToPointMask;
  for (adapter_ = 0; adapter_ < AdaptersToTry(devices.size()); ++adapter_) {
    PPPOEService* service = nullptr;
    if (Failed(pppoe.PPPOEInit(&pppoe, devices[adapter_], &service, &config))) continue;
    pppoe_.reset(service);
    if (Succeeded(pppoe.Discovery(&pppoe, service)) &&
        Succeeded(pppoe.Session(&pppoe, service, &addresses_.station, &addresses_.dnsServer))) {
      return true;
    }
    IgnoreError(pppoe.Stop(&pppoe, service));
    pppoe_.reset();
  }
  return false;
}

bool ServerConnection::UseAddresses(const LinkAddresses& addresses) {
  addresses_ = addresses;
  if (Failed(FillRouteConfig(routeConfig_, addresses.station, addresses.mask, addresses.gateway)))
    return false;
  routeTable_.reset(routeConfig_.routes);
  return true;
}

// A server that stays silent is given up for the public resolver.
bool ServerConnection::LookUpServer() {
  ZentorDnsProtocol& dns = gDnsProtocol;
  const efi::Handle device = DeviceAt(DevicesOf(dns, dns.DNSDeviceHandle), adapter_);
  gDnsStationAddress = addresses_.station;
  Status status = EFI_TIMEOUT;
  for (int lookUp = 0; lookUp < kMaxLookUps && status == EFI_TIMEOUT; ++lookUp) {
    gDnsServerAddress = lookUp == 0 ? addresses_.dnsServer : PublicResolver();
    DNSContext* context = nullptr;
    if (Failed(dns.DNSInit(&dns, &context, &addresses_.mask))) return false;
    const std::unique_ptr<DNSContext> owner(context);
    if (Failed(dns.DNSConnect(&dns, device, Routes(), context))) return false;
    status = dns.GetIPbyName(&dns, context, ServerName(preview_));
  }
  return status == EFI_SUCCESS;
}

bool ServerConnection::ConnectToUpdateServer() {
  if (!LookUpServer()) return false;
  ZentorHttpProtocol& http = gHttpProtocol;
  const efi::Handle device = DeviceAt(DevicesOf(http, http.DeviceHandle), adapter_);
  HTTPContext* context = nullptr;
  if (Failed(http.HTTPInit(&http, &context, &addresses_.station, &addresses_.mask))) return false;
  http_.reset(context);
  if (Failed(http.HTTPConnect(&http, device, Routes(), context))) return false;
  http.context = gDownloadProtocol.context = context;
  return true;
}

std::optional<BiosRelease> ServerConnection::FindNewestRelease() {
  const std::string indexPath =
      Format("/pub/Zentor/mb/idx%a%a.idx", preview_ ? "/AM4/private/" : "/Z2/", kBoardModel);
  const Status status =
      gHttpProtocol.GetIdx(&gHttpProtocol, http_.get(), ServerName(preview_), indexPath.c_str());
  if (Failed(status) || http_->index().empty()) return std::nullopt;

  const IdxRecord& newest = http_->index().front();
  BiosRelease release{newest.version, newest.name, newest.romPath + "/" + newest.name};
  std::ranges::replace(release.path, '\\', '/');
  if (release.fileName.empty() || !IsRequestablePath(release.path)) return std::nullopt;
  return release;
}

MutableByteSpan ServerConnection::Download(const BiosRelease& release) {
  std::byte* rom = nullptr;
  size_t size = 0;
  const Status status =
      gDownloadProtocol.Download_File(&gDownloadProtocol, ServerName(preview_), release.path.c_str(),
                                      /*unzip=*/true, /*copyToUsb=*/true, &rom, &size);
  return Succeeded(status) ? MutableByteSpan(rom, size) : MutableByteSpan();
}

}  // namespace zentor
