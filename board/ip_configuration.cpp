#include <utility>

#include "base/ipv4_text.h"
#include "base/text.h"
#include "board/network_services.h"
#include "efi/handles.h"
#include "efi/protocols/ip4.h"
#include "include/protocols/network_platform.h"

namespace board {
namespace {

using efi::Ip4Config2;

efi::Ip4Route gDefaultRoute;
efi::Ip4ConfigData gAddresses;

void SetDefaultAddress(Ip4Config2& adapter) {
  const auto set = [&adapter](Ip4Config2::Item item, const auto& value) {
    IgnoreError(adapter.SetData(&adapter, item, sizeof(value), &value));
  };
  set(Ip4Config2::Item::kPolicy, Ip4Config2::Policy::kStatic);
  set(Ip4Config2::Item::kManualAddress, Ip4Config2::ManualAddress{gAddresses.station, gAddresses.mask});
  if (gDefaultRoute.gateway != efi::Ipv4Address{}) set(Ip4Config2::Item::kGateway, gDefaultRoute.gateway);
}

efi::Status EFIAPI Configure(size_t, size_t*, const char16_t* station, const char16_t* mask,
                             const char16_t* gateway, bool, const char16_t*) {
  const auto parse = [](const char16_t* text) { return zentor::ParseIpv4(zentor::TextOrEmpty(text)); };
  if (!parse(station) || !parse(mask) || !parse(gateway)) return EFI_INVALID_PARAMETER;
  gDefaultRoute.gateway = *parse(gateway);
  gAddresses = {.station = *parse(station), .mask = *parse(mask), .routeCount = 1, .routes = &gDefaultRoute};
  for (const efi::Handle handle : efi::HandlesWith<Ip4Config2>())
    SetDefaultAddress(*efi::Open<Ip4Config2>(handle));
  return EFI_SUCCESS;
}

// An address only ever comes from Configure.
efi::Status EFIAPI Start(efi::Ip4Config*, efi::EventHandle, efi::EventHandle) { return EFI_UNSUPPORTED; }
efi::Status EFIAPI Stop(efi::Ip4Config*) { return EFI_NOT_STARTED; }

efi::Status EFIAPI GetData(efi::Ip4Config*, size_t* size, efi::Ip4ConfigData* data) {
  if (!gAddresses.routes) return EFI_NOT_STARTED;
  if (std::exchange(*size, sizeof(*data)) < sizeof(*data)) return EFI_BUFFER_TOO_SMALL;
  *data = gAddresses;
  return EFI_SUCCESS;
}

zentor::ConfigureIpProtocol gConfigureIp = {Configure};
efi::Ip4Config gIp4Config = {Start, Stop, GetData};

}  // namespace

void InstallIpConfiguration() {
  IgnoreError(efi::Install(gConfigureIp));
  for (efi::Handle adapter : efi::HandlesWith<Ip4Config2>()) IgnoreError(efi::Install(adapter, gIp4Config));
}

}  // namespace board
