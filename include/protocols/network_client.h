// The five interfaces of the internet update's network client, and the record of its PPPoE session.
// Contexts are the client's own: a caller only hands them back. Handle lists are the caller's to free.
#pragma once

#include <array>

#include "efi/protocols/ip4.h"

namespace zentor {

class DNSContext;
class HTTPContext;
class PPPOEService;

// The addresses of a link. The route table is a pool buffer that the record's holder frees.
using NetRouteConfig = efi::Ip4ConfigData;

template <typename Protocol>
using ListDevicesEntry = efi::Status(EFIAPI*)(Protocol* self, size_t* count, efi::Handle** devices);

struct ZentorCableProtocol {
  static constexpr efi::Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;
  efi::Handle imageHandle;
  ListDevicesEntry<ZentorCableProtocol> DeviceHandle;
  // Obtains a lease by DHCP.
  efi::Status(EFIAPI* Start)(ZentorCableProtocol* self, efi::Handle device, NetRouteConfig* config);
  efi::Status(EFIAPI* Stop)(ZentorCableProtocol* self);
};

// A look-up's result when a reply came but gave no address. It is a warning, not an error code.
inline constexpr efi::Status kDnsNoAddress{1};

struct ZentorDnsProtocol {
  static constexpr efi::Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;
  efi::Handle imageHandle;
  efi::Handle controllerHandle;
  ListDevicesEntry<ZentorDnsProtocol> DNSDeviceHandle;
  efi::Status(EFIAPI* DNSInit)(ZentorDnsProtocol* self, DNSContext** context, const efi::Ipv4Address* mask);
  efi::Status(EFIAPI* DNSConnect)(ZentorDnsProtocol* self, efi::Handle device, const NetRouteConfig* routes,
                                  DNSContext* context);
  // The address found is the one that the HTTP interface then connects to.
  efi::Status(EFIAPI* GetIPbyName)(ZentorDnsProtocol* self, DNSContext* context, const char* name);
  efi::Status(EFIAPI* GetIdxIPbyName)(ZentorDnsProtocol* self, DNSContext* context);
};

struct ZentorHttpProtocol {
  static constexpr efi::Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;
  efi::Handle imageHandle;
  efi::Handle controllerHandle;
  HTTPContext* context;
  ListDevicesEntry<ZentorHttpProtocol> DeviceHandle;
  // Always succeeds; a text that is no address leaves `address` alone.
  efi::Status(EFIAPI* StrToIpv4)(const char16_t* text, efi::Ipv4Address* address);
  efi::Status(EFIAPI* HTTPInit)(ZentorHttpProtocol* self, HTTPContext** context,
                                const efi::Ipv4Address* station, const efi::Ipv4Address* mask);
  efi::Status(EFIAPI* HTTPConnect)(ZentorHttpProtocol* self, efi::Handle device, const NetRouteConfig* routes,
                                   HTTPContext* context);
  efi::Status(EFIAPI* GetIdx)(ZentorHttpProtocol* self, HTTPContext* context, const char* server,
                              const char* path);
  void* reserved;
  efi::Status(EFIAPI* Disconnect)(ZentorHttpProtocol* self, HTTPContext* context);
  const char16_t* fileName;  // Of the copies on the USB drives.
};

struct ZentorDownloadProtocol {
  static constexpr efi::Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;
  HTTPContext* context;
  // The unpacked ROM stays the context's.
  efi::Status(EFIAPI* Download_File)(ZentorDownloadProtocol* self, const char* server, const char* path,
                                     bool unzip, bool copyToUsb, std::byte** rom, size_t* romSize);
  efi::Status(EFIAPI* DownloadFileProgress)(ZentorDownloadProtocol* self, uint64_t* total,
                                            uint64_t* received);
};

struct PPPOEConfig {
  static constexpr size_t kMaxLoginLength = 40;
  std::array<char, kMaxLoginLength + 1> loginName;
  std::array<char, kMaxLoginLength + 1> loginPassword;
  // What IPCP asks for at first.
  efi::Ipv4Address primaryDns;
  efi::Ipv4Address secondaryDns;
};

struct ZentorPppoeProtocol {
  static constexpr efi::Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;
  efi::Handle imageHandle;
  efi::Handle controllerHandle;
  ListDevicesEntry<ZentorPppoeProtocol> DeviceHandle;
  efi::Status(EFIAPI* PPPOEInit)(ZentorPppoeProtocol* self, efi::Handle device, PPPOEService** service,
                                 const PPPOEConfig* config);
  efi::Status(EFIAPI* Discovery)(ZentorPppoeProtocol* self, PPPOEService* service);
  efi::Status(EFIAPI* Session)(ZentorPppoeProtocol* self, PPPOEService* service, efi::Ipv4Address* station,
                               efi::Ipv4Address* dnsServer);
  efi::Status(EFIAPI* Stop)(ZentorPppoeProtocol* self, PPPOEService* service);
};

using EthernetAddress = std::array<uint8_t, 6>;

// For the driver that wraps the platform's IP traffic in the session.
struct ZentorPppoeData {
  static constexpr efi::Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;
  efi::Boolean valid;
  EthernetAddress clientAddress;
  EthernetAddress serverAddress;
  uint8_t reserved;
  uint16_t etherType;
  uint8_t versionType;
  uint8_t code;
  uint16_t sessionId;  // In the byte order of the wire.
  uint16_t protocol;
};
static_assert(sizeof(ZentorPppoeData) == 22);

}  // namespace zentor
