#include "update/net/addresses.h"

namespace zentor {

Ipv4Address gDnsServerAddress;
Ipv4Address gDnsStationAddress;
Ipv4Address gServerAddress;
Ipv4Address gGatewayAddress;

}  // namespace zentor
