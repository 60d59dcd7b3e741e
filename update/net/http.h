// The HTTP client. It checks that the update server can be reached, but leaves every request to the
// platform's REST protocol.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "update/net/transport.h"
#include "update/net/update_index.h"

namespace zentor {

extern ZentorHttpProtocol gHttpProtocol;

class HTTPContext {
 public:
  // Also hands the addresses to the platform's own network stack.
  HTTPContext(efi::Handle agent, Ipv4Address station, Ipv4Address mask);

  // To gServerAddress.
  Status Connect(efi::Handle device, const NetRouteConfig* routes);
  Status Disconnect() { return probe_.Close(); }

  Status FetchIndex(std::string_view server, std::string_view path);
  const std::vector<IdxRecord>& index() const { return index_; }

  // The last ROM that was downloaded and unpacked.
  Bytes& rom() { return rom_; }

 private:
  efi::Handle agent_;
  Endpoints endpoints_;
  Tcp4Pack probe_;
  std::vector<IdxRecord> index_;
  Bytes rom_;
};

// False for a path that is too long or has control characters, with which it could add to the request.
bool IsRequestablePath(std::string_view path);

// GETs from the server at gServerAddress. EFI_NOT_FOUND for a 404, EFI_INVALID_PARAMETER for any other status
// but 200 and 202; `body` is filled even then.
Status HttpsGet(std::string_view server, std::string_view path, bool acceptEncoding, Bytes& body);
// The same into `buffer`. `size` becomes the body's, also when that is too large: EFI_BUFFER_TOO_SMALL.
Status HttpsGet(std::string_view server, std::string_view path, bool acceptEncoding, MutableByteSpan buffer,
                size_t& size);

// Without a gateway, host 1 of the station's network is assumed.
Status ConfigureIP(Ipv4Address station, Ipv4Address mask, std::optional<Ipv4Address> gateway);

}  // namespace zentor
