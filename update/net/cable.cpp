#include "update/net/cable.h"

#include "base/ipv4_text.h"
#include "efi/pool.h"
#include "efi/protocols/dhcp4.h"
#include "update/net/net_log.h"
#include "update/net/transport.h"

namespace zentor {
namespace {

constexpr uint64_t kLeaseTimeout = efi::Seconds(11);

enum DhcpOption : uint8_t { kSubnetMask = 1, kRouter = 3, kDomainNameServer = 6, kParameterRequestList = 55 };
constexpr uint8_t kWantedParameters[] = {kParameterRequestList, 3, kSubnetMask, kRouter, kDomainNameServer};

Status AskForLease(efi::Dhcp4& dhcp, efi::Dhcp4Config config, efi::Completion& completion) {
  const uint8_t* const options[] = {kWantedParameters};
  config.optionCount = std::size(options);
  config.options = options;
  Status status = dhcp.Configure(&dhcp, &config);
  if (Failed(status)) return LogIfFailed("Cable_Init DHCP configurature fail -%r!\n", status);

  // Without an event the driver would block for as long as it likes.
  const efi::EventHandle event = completion.Arm();
  if (!event) return LogIfFailed("Cable_Init create event fail -%r!\n", EFI_OUT_OF_RESOURCES);
  status = dhcp.Start(&dhcp, event);
  if (Failed(status)) return LogIfFailed("Cable_Init start fail -%r!\n", status);

  if (efi::WaitUntil(kLeaseTimeout, [&completion] { return completion.done(); })) return EFI_SUCCESS;
  return LogIfFailed("Cable_Init timeout fail -%r!\n", EFI_TIMEOUT);
}

Status EFIAPI Cable_DeviceHandle(ZentorCableProtocol*, size_t* count, efi::Handle** devices) {
  return LogIfFailed("Locate Handle Buffer support Ip4 Config2 = %r\n",
                     ListDevicesWith<efi::Dhcp4>(count, devices));
}

Status EFIAPI Cable_Init(ZentorCableProtocol* self, efi::Handle device, NetRouteConfig* config) {
  if (!self || !device || !config)
    return LogIfFailed("Cable_Init invalid parameters!\n", EFI_INVALID_PARAMETER);

  efi::Completion completion;  // Outlives the instance, which may signal it as it is destroyed.
  efi::ServiceChild<efi::Dhcp4> dhcp;
  Status status = dhcp.Create(device, self->imageHandle);
  if (Failed(status)) return LogIfFailed("Cable_Init create service child fail -%r!\n", status);

  efi::Dhcp4Mode mode{};
  IgnoreError(dhcp->GetModeData(dhcp.get(), &mode));
  if (mode.state == efi::Dhcp4State::kBound) {
    NetLog("Cable_Init DHCP already complete!\n");
  } else {
    status = AskForLease(*dhcp.get(), mode.config, completion);
    if (Succeeded(status)) status = dhcp->GetModeData(dhcp.get(), &mode);
    if (Failed(status)) return status;
    if (mode.state != efi::Dhcp4State::kBound)
      return LogIfFailed("Cable_Init start fail -%r!\n", EFI_NO_MAPPING);
  }

  NetLog("Cable_Init start success:\n    %a\n    %a\n    %a\n", Ipv4Text(mode.client), Ipv4Text(mode.mask),
         Ipv4Text(mode.router));
  return FillRouteConfig(*config, mode.client, mode.mask, mode.router);
}

Status EFIAPI Cable_Stop(ZentorCableProtocol*) { return EFI_SUCCESS; }

}  // namespace

ZentorCableProtocol gCableProtocol = {
    .DeviceHandle = Cable_DeviceHandle, .Start = Cable_Init, .Stop = Cable_Stop};

Status FillRouteConfig(NetRouteConfig& config, Ipv4Address station, Ipv4Address mask, Ipv4Address gateway) {
  auto* route = static_cast<efi::Ip4Route*>(efi::PoolCopy(BytesOf(efi::Ip4Route{.gateway = gateway})));
  if (!route) return EFI_OUT_OF_RESOURCES;
  config = {.station = station, .mask = mask, .routeCount = 1, .routes = route};
  return EFI_SUCCESS;
}

}  // namespace zentor
