// What the internet update needs of the platform's network drivers beyond the standard protocols.
#pragma once

#include "efi/types.h"

namespace zentor {

// Gives the platform's own network stack, and so its REST protocol, an address.
struct ConfigureIpProtocol {
  static constexpr efi::Guid kGuid = "9E88D0A4-C5AF-49B6-84D2-6F0B3822278C"_guid;
  static constexpr size_t kStaticAddress = 1;
  static constexpr size_t kAnyAdapter = ~size_t{0};
  // The addresses are dotted-decimal.
  efi::Status(EFIAPI* Configure)(size_t method, size_t* adapter, const char16_t* station,
                                 const char16_t* mask, const char16_t* gateway, bool useProxy,
                                 const char16_t* proxy);
};

// How far the REST protocol has got with the body that it is receiving.
struct DownloadProgressProtocol {
  static constexpr efi::Guid kGuid = "4E9C54B9-7416-48A0-BA42-2AD5E4C97D50"_guid;
  uint64_t revision;
  uint64_t total;
  uint64_t received;
};

}  // namespace zentor
