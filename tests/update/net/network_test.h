// What lies beyond a simulated adapter: a DHCP server, a resolver and an update server, or an access
// concentrator with a scripted PPP peer behind it.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "base/byte_writer.h"
#include "sim/network.h"

namespace zentor {

using efi::Ipv4Address;

inline constexpr Ipv4Address kStation = {192, 168, 7, 20};
inline constexpr Ipv4Address kRouter = {192, 168, 7, 1};
inline constexpr Ipv4Address kServer = {203, 0, 113, 9};
inline constexpr char kIndexPath[] = "/pub/Zentor/mb/idx/AM4/private/Q610M-ORIOLE.idx";

// "c0 21 01" and the like; the blanks are optional.
Bytes Hex(std::string_view text);
Bytes Text(std::string_view text);

// A reply to `query` with the given answer records.
Bytes DnsReply(ByteSpan query, std::initializer_list<Bytes> answers);
Bytes AddressRecord(Ipv4Address address);

// Made by Python's zipfile module.
Bytes MakeZip(const std::string& member, ByteSpan content);
sim::HttpReply IndexOf(int version, const std::string& path);

struct Internet {
  Internet();

  sim::Adapter& adapter = sim::AddAdapter();
  std::map<std::string, sim::HttpReply> files;  // By path.
};

class Concentrator {
 public:
  enum class Login { kNone, kPap, kChap };
  static constexpr Ipv4Address kAssignedAddress = {100, 64, 0, 77};
  static constexpr Ipv4Address kAssignedDns = {100, 64, 0, 53};
  static constexpr char kAddress[] = "02 00 00 00 00 ac";

  // It lets in "reader" with the password "open-sesame", or with PAP whom it is told to.
  Concentrator(sim::Adapter& adapter, Login login);

  // A whole PPP frame, in the session.
  void SendPpp(ByteSpan frame);

  std::string serviceName = "BIOS";
  Bytes cookie = Bytes(200, std::byte{0xC0});
  std::string confirmFrom = kAddress;
  bool speaksPpp = true;
  std::string papName = "reader";
  std::string papPassword = "open-sesame";
  bool hangsUp = false;  // Ends the session when the link is to be opened.
  std::string hangUpFrom = kAddress;
  bool terminated = false;

 private:
  void OnFrame(ByteSpan frame);
  void OnDiscovery(uint8_t code, ByteSpan tags);
  void OnPpp(uint16_t protocol, uint8_t code, uint8_t identifier, ByteSpan data);
  void SendPacket(uint16_t protocol, uint8_t code, uint8_t identifier, ByteSpan data);
  void Send(const std::string& from, uint8_t code, uint16_t session, ByteSpan payload);
  void StartIpcp();

  sim::Adapter& adapter_;
  Login login_;
};

}  // namespace zentor
