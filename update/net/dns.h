// The DNS client: one query to one server, whose answer becomes gServerAddress.
#pragma once

#include <string_view>

#include "update/net/transport.h"

namespace zentor {

extern ZentorDnsProtocol gDnsProtocol;

class DNSContext {
 public:
  // For asking gDnsServerAddress from gDnsStationAddress.
  DNSContext(efi::Handle agent, Ipv4Address mask);

  Status Connect(efi::Handle device, const NetRouteConfig* routes);
  Status Resolve(std::string_view name);

 private:
  efi::Handle agent_;
  Endpoints endpoints_;
  Udp4Pack udp_;
};

}  // namespace zentor
