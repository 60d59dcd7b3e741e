// A connection to the update server, made by driving the network client's interfaces in their order: the
// link, the look-up of the server, the check that it answers. It lasts until it is destroyed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "efi/pool.h"
#include "include/protocols/network_client.h"

namespace zentor {

struct LinkAddresses {
  efi::Ipv4Address station{};
  efi::Ipv4Address mask{};
  efi::Ipv4Address gateway{};
  efi::Ipv4Address dnsServer{};
};

struct BiosRelease {
  uint64_t version = 0;
  std::string fileName;
  std::string path;  // On the server.
};

class ServerConnection {
 public:
  // Null when there is no way through on the first adapter, nor on the second of two.
  static std::unique_ptr<ServerConnection> ByDhcp();
  static std::unique_ptr<ServerConnection> ByPppoe(std::u16string_view account, std::u16string_view password);
  static std::unique_ptr<ServerConnection> ByFixedIp(const LinkAddresses& addresses);

  ServerConnection();
  ~ServerConnection();

  // Nothing when this board's index cannot be fetched or names no archive that could be.
  std::optional<BiosRelease> FindNewestRelease();

  // The unpacked ROM, which lasts as long as the connection; empty on failure. The USB drives get a copy.
  MutableByteSpan Download(const BiosRelease& release);

 private:
  bool LeaseAddresses();
  bool DialIn(const PPPOEConfig& config);
  bool UseAddresses(const LinkAddresses& addresses);
  bool ConnectToUpdateServer();
  bool LookUpServer();
  const NetRouteConfig* Routes() const { return routeTable_ ? &routeConfig_ : nullptr; }

  bool preview_;        // Which of the two servers, and which folder on it.
  size_t adapter_ = 0;  // Its place in each of the interfaces' device lists.
  bool leased_ = false;
  LinkAddresses addresses_;
  NetRouteConfig routeConfig_{};
  efi::PoolPtr<efi::Ip4Route> routeTable_;
  std::unique_ptr<PPPOEService> pppoe_;
  std::unique_ptr<HTTPContext> http_;
};

}  // namespace zentor
